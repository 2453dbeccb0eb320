/*
 * Owns both lookup tables and builds one per acquisition. download_data lets _acquirer fetch and
 * read the dataset, and the CSV lines reach _process_data through a callback. In address → code
 * mode, the lines pass through a fixed chain of row transforms ending in _append_columns, and then
 * the name lists and county-less names are derived from the finished table. In code → address
 * mode, each row's prefecture, city and town area are joined into a ZipToAddressTable that
 * get_address_from_zipcode reads. Building one mode leaves the other mode's table untouched.
 */
#include "tavoru_engine/zipcode_searcher.h"

#include "tavoru_engine/unicode.h"
#include "tavoru_engine/zipcode_base_rows.h"

using tavoru::engine::Clock;
using tavoru::engine::CsvLines;

namespace {

const std::string kLabel = "「住所の郵便番号データ」";

}  // namespace

// _logger and _display_status are declared before _acquirer, so they are already initialised when
// passed here; reordering the members would break this.
ZipcodeSearcher::ZipcodeSearcher(tavoru::engine::Logger logger, tavoru::engine::StatusCallback display_status)
    : _logger(std::move(logger)),
      _display_status(std::move(display_status)),
      _replacement_map(tavoru::engine::get_kanji_map()),
      _acquirer(tavoru::engine::postal_dataset(), _logger, _display_status) {}

ZipcodeSearcher::~ZipcodeSearcher() = default;

// The callback runs only inside acquire, so capturing by reference is enough.
bool ZipcodeSearcher::download_data(bool get_zipcode, const std::string& dir_path) {
  return _acquirer.acquire(dir_path, [&](CsvLines&& lines) { _process_data(std::move(lines), get_zipcode); });
}

bool ZipcodeSearcher::_download_file(const std::string& file_path) { return _acquirer.download_file(file_path); }

bool ZipcodeSearcher::_unzip_file(const std::string& file_path, const std::string& dir_path) {
  return _acquirer.unzip_file(file_path, dir_path);
}

std::optional<CsvLines> ZipcodeSearcher::_read_zipcode_data(const std::string& file_path) {
  return _acquirer.read_data(file_path);
}

void ZipcodeSearcher::_log_finish_message(const std::string& msg, Clock::time_point start) const {
  _acquirer.log_finish_message(msg, start);
}

void ZipcodeSearcher::_process_data(CsvLines source, bool get_zipcode) {
  tavoru::engine::show_status(_display_status, kLabel + " を正規化しています...");
  if (get_zipcode) {
    // The arena is reset so texts from an earlier build do not accumulate.
    _build_arena = tavoru::engine::TextArena();
    BaseRows rows = _normalize_city_and_town_area_name(source);
    // The raw lines are dropped once normalised, to free their memory before the later steps.
    source = CsvLines();
    rows = _split_koaza(std::move(rows));
    rows = _split_range_of_chome(std::move(rows));
    // The rows already are the table's row store; nothing to convert.
    _log_finish_message("　行のリストから表への変換が完了しました。", Clock::now());
    rows = _process_kyoto_city_address(std::move(rows));
    rows = _append_rows_without_no(std::move(rows), true);
    _zipcode_data = _append_columns(std::move(rows), true);
    _pref_names = _get_pref_names(*_zipcode_data);
    _city_names = _get_city_names(*_zipcode_data);
    _pref_city_names = _get_pref_city_names(*_zipcode_data);
    _buildings = _get_building_list(*_zipcode_data);
    // Cleared because these rows are filled lazily at the first building match of a search,
    // against the new table.
    _building_rows.clear();
    _build_county_less_names();
  } else {
    auto table = std::make_shared<tavoru::engine::ZipToAddressTable>();
    auto start = Clock::now();
    std::string address;
    tavoru::engine::for_each_base_row(source, [&](const tavoru::engine::BaseFields& row) {
      // Address = Pref + City + TownArea with its first "*" removed.
      address = row.Pref + row.City;
      const std::size_t town_start = address.size();
      address += row.TownArea;
      // The search starts at the town area, so a '*' in the prefecture or city is never removed.
      if (const auto star = address.find('*', town_start); star != std::string::npos) address.erase(star, 1);
      table->add(row.Zipcode, address);
    });
    source = CsvLines();
    _log_finish_message("　行のリストから表への変換が完了しました。", start);
    start = Clock::now();
    table->finish();
    _log_finish_message("　参照用の列の追加が完了しました。", start);
    _zipcode_data_by_code = std::move(table);
  }
  tavoru::engine::show_status(_display_status, kLabel + " の正規化が完了しました。");
}

std::string ZipcodeSearcher::get_address_from_zipcode(std::string_view zipcode) const {
  if (!_zipcode_data_by_code) return "---";
  // Separators are ignored, so 123-4567 looks up 1234567.
  const std::string key = tavoru::engine::unicode::digits_only(zipcode);
  const std::uint32_t row = _zipcode_data_by_code->row_with_zipcode(key);
  if (row == tavoru::engine::ZipToAddressTable::kSeveralRows) return "***";
  if (row == tavoru::engine::ZipToAddressTable::kNoRow) return "---";
  return std::string(_zipcode_data_by_code->address(row));
}
