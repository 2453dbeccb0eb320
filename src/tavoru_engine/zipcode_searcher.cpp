#include "tavoru_engine/zipcode_searcher.h"

#include "tavoru_engine/unicode.h"

using tavoru::Clock;
using tavoru::CsvLines;

namespace {

constexpr const char* kLabel = "「住所の郵便番号データ」";

// Appends field with every double quote removed, not only the enclosing pair.
void append_without_quotes(std::string& out, std::string_view field) {
  for (const char c : field) {
    if (c != '"') out.push_back(c);
  }
}

// The published fields this searcher reads, counted from 0.
constexpr std::size_t kZipcodeField = 2;
constexpr std::size_t kPrefField = 6;
constexpr std::size_t kCityField = 7;
constexpr std::size_t kTownAreaField = 8;

}  // namespace

ZipcodeSearcher::ZipcodeSearcher(tavoru::Logger logger, tavoru::StatusCallback display_status)
    : _logger(std::move(logger)),
      _display_status(std::move(display_status)),
      _replacement_map(replacement_map::get_kanji_map()),
      _acquirer(tavoru::postal_dataset(), _logger, _display_status) {}

ZipcodeSearcher::~ZipcodeSearcher() = default;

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
  tavoru::show_status(_display_status, std::string(kLabel) + " を正規化しています...");
  auto table = std::make_shared<tavoru::ZipToAddressTable>();
  (void)get_zipcode;  // the address → postal code stages are built separately
  {
    const auto start = Clock::now();
    std::vector<std::string_view> fields;
    std::string zipcode;
    std::string address;
    for (std::size_t i = 0; i < source.size(); ++i) {
      source.fields(i, fields);
      // A line too short to hold a record is skipped, not a failure.
      if (fields.size() <= kTownAreaField) continue;
      zipcode.clear();
      append_without_quotes(zipcode, fields[kZipcodeField]);
      address.clear();
      append_without_quotes(address, fields[kPrefField]);
      append_without_quotes(address, fields[kCityField]);
      const std::size_t town_start = address.size();
      append_without_quotes(address, fields[kTownAreaField]);
      if (const auto star = address.find('*', town_start); star != std::string::npos) address.erase(star, 1);
      table->add(zipcode, address);
    }
    source = CsvLines();
    _log_finish_message("　行のリストから表への変換が完了しました。", start);
  }
  const auto start = Clock::now();
  table->finish();
  _log_finish_message("　参照用の列の追加が完了しました。", start);
  _zipcode_data = std::move(table);
  tavoru::show_status(_display_status, std::string(kLabel) + " の正規化が完了しました。");
}

std::string ZipcodeSearcher::get_address_from_zipcode(std::string_view zipcode) const {
  if (!_zipcode_data) return "---";
  const std::string key = tavoru::unicode::digits_only(zipcode);
  const std::uint32_t row = _zipcode_data->row_with_zipcode(key);
  if (row == tavoru::ZipToAddressTable::kSeveralRows) return "***";
  if (row == tavoru::ZipToAddressTable::kNoRow) return "---";
  return std::string(_zipcode_data->address(row));
}
