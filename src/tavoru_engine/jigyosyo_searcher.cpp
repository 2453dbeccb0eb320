// Acquisition and build of the office table, and the normalisation of office
// names and addresses that the build and the lookups share.
#include "tavoru_engine/jigyosyo_searcher.h"

#include "tavoru_engine/address_util.h"
#include "tavoru_engine/distinct_values.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"

using tavoru::engine::Clock;
using tavoru::engine::CsvLines;
using tavoru::engine::OfficeRow;
using tavoru::engine::OfficeTable;

namespace {

const std::string& label() {
  static const std::string quoted = "「" + tavoru::engine::office_dataset().label + "」";
  return quoted;
}

void append_unquoted(std::string& out, std::string_view field) {
  for (const char c : field) {
    if (c != '"') out.push_back(c);
  }
}

// Published record layout of the office data: the fields the searcher reads.
constexpr std::size_t kName = 2, kPref = 3, kCity = 4, kTownArea = 5, kRest = 6, kZipcode = 7;

// One row per line, every column as published, texts stored in arena. The
// joined address is stored once; PrefCity, City and the original columns view it.
std::vector<OfficeRow> office_rows(const CsvLines& lines, tavoru::engine::TextArena& arena) {
  std::vector<OfficeRow> rows;
  rows.reserve(lines.size());
  std::vector<std::string_view> fields;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines.fields(i, fields);
    if (fields.size() <= kZipcode) continue;  // too short to be a record
    OfficeRow row;
    text.clear();
    append_unquoted(text, fields[kZipcode]);
    row.Zipcode = arena.store(text);
    text.clear();
    append_unquoted(text, fields[kName]);
    row.OfficeName = row.OriginalOfficeName = arena.store(text);
    text.clear();
    append_unquoted(text, fields[kPref]);
    const std::size_t city_begin = text.size();
    append_unquoted(text, fields[kCity]);
    const std::size_t city_end = text.size();
    append_unquoted(text, fields[kTownArea]);
    append_unquoted(text, fields[kRest]);
    row.Address = row.OriginalAddress = arena.store(text);
    row.PrefCity = row.Address.substr(0, city_end);
    row.City = row.Address.substr(city_begin, city_end - city_begin);
    rows.push_back(row);
  }
  return rows;
}

// Characters that carry no part of an office's name: brackets, punctuation, dashes, the middle dot.
bool is_removed_from_office_name(char32_t cp) {
  switch (cp) {
    case U'(': case U')': case U'{': case U'}': case U'[': case U']': case U'\\': case U'.': case U'-':
    case U'<': case U'>': case U':': case U';': case U'/': case U',': case U'_': case U'~':
    case U'「': case U'」': case U'『': case U'』': case U'【': case U'】': case U'〈': case U'〉':
    case U'《': case U'》': case U'〔': case U'〕': case U'、': case U'。': case U'－': case U'―':
    case U'～': case U'・':
      return true;
    default:
      return false;
  }
}

}  // namespace

JigyosyoSearcher::JigyosyoSearcher(tavoru::engine::Logger logger, tavoru::engine::StatusCallback display_status)
    : _logger(std::move(logger)),
      _display_status(std::move(display_status)),
      _replacement_map(tavoru::engine::get_kanji_map()),
      _acquirer(tavoru::engine::office_dataset(), _logger, _display_status) {}

JigyosyoSearcher::~JigyosyoSearcher() = default;

bool JigyosyoSearcher::download_data(bool get_zipcode, const std::string& dir_path) {
  _jigyosyo_data = _get_jigyosyo_data(get_zipcode, dir_path);
  return _jigyosyo_data != nullptr;
}

std::shared_ptr<const OfficeTable> JigyosyoSearcher::_get_jigyosyo_data(bool get_zipcode,
                                                                        const std::string& dir_path) {
  std::shared_ptr<const OfficeTable> table;
  _acquirer.acquire(dir_path, [&](CsvLines&& lines) { table = _process_data(std::move(lines), get_zipcode); });
  return table;
}

bool JigyosyoSearcher::_download_file(const std::string& file_path) { return _acquirer.download_file(file_path); }

bool JigyosyoSearcher::_unzip_file(const std::string& file_path, const std::string& dir_path) {
  return _acquirer.unzip_file(file_path, dir_path);
}

std::optional<CsvLines> JigyosyoSearcher::_read_jigyosyo_data(const std::string& file_path) {
  return _acquirer.read_data(file_path);
}

void JigyosyoSearcher::_log_finish_message(const std::string& msg, Clock::time_point start) const {
  _acquirer.log_finish_message(msg, start);
}

std::shared_ptr<const OfficeTable> JigyosyoSearcher::_process_data(CsvLines source, bool get_zipcode) {
  const auto start = Clock::now();
  tavoru::engine::show_status(_display_status, label() + " を正規化しています...");
  _build_arena = tavoru::engine::TextArena();
  OfficeRows rows = office_rows(source, _build_arena);
  source = CsvLines();
  if (get_zipcode) rows = _normalize_address_and_office_name(std::move(rows));

  auto step = Clock::now();
  auto table = std::make_shared<const OfficeTable>(std::move(_build_arena), std::move(rows));
  _build_arena = tavoru::engine::TextArena();
  _log_finish_message("　行のリストから表への変換が完了しました。", step);

  // Municipality names take the form of the office addresses, so that the
  // narrowing compares like with like (a raw name with 町 or の would never
  // begin a normalised address).
  const auto normalise = [this](std::string_view name) { return _normalize_office_address(name); };
  step = Clock::now();
  _pref_city_names = _get_pref_city_names(*table);
  _pref_city_index.build(*table, &OfficeRow::PrefCity, normalise);
  _log_finish_message("　都道府県名と市区郡町村名一覧の生成が完了しました。", step);
  step = Clock::now();
  _city_names = _get_city_names(*table);
  _city_index.build(*table, &OfficeRow::City, normalise);
  _log_finish_message("　市区郡町村名一覧の生成が完了しました。", step);

  _jigyosyo_data = table;
  tavoru::engine::show_status(_display_status, label() + " の正規化が完了しました。");
  _log_finish_message("　" + label() + "の正規化が完了しました。", start);
  return table;
}

JigyosyoSearcher::OfficeRows JigyosyoSearcher::_normalize_address_and_office_name(OfficeRows rows) {
  for (OfficeRow& row : rows) {
    row.OfficeName = _build_arena.store(_normalize_office_name(row.OfficeName));
    row.Address = _build_arena.store(_normalize_office_address(row.Address));
  }
  return rows;
}

std::string JigyosyoSearcher::_normalize_office_name(std::string_view office_name) const {
  // Abbreviated legal forms, written out between spaces (removed below) so
  // that (株)山田 and 山田(株) meet 株式会社山田 and 山田株式会社.
  struct LegalForm {
    tavoru::engine::Regex pattern;
    const char* full_form;
  };
  static const LegalForm legal_forms[] = {
      {tavoru::engine::Regex("\\(株\\)|(^| )株\\)|(^| )カ\\)|㈱"), " 株式会社 "},
      {tavoru::engine::Regex("\\(有\\)|(^| )有\\)|㈲"), " 有限会社 "},
      {tavoru::engine::Regex("\\(独\\)|(^| )独\\)"), " 独立行政法人 "},
      {tavoru::engine::Regex("\\(財\\)|(^| )財\\)"), " 財団法人 "},
      {tavoru::engine::Regex("\\(学\\)|(^| )学\\)"), " 学校法人 "},
      {tavoru::engine::Regex("\\(医\\)|(^| )医\\)"), " 医療法人 "},
      {tavoru::engine::Regex("\\(社\\)|(^| )社\\)"), " 社団法人 "},
      {tavoru::engine::Regex("\\(宗\\)|(^| )宗\\)"), " 宗教法人 "},
  };
  std::string value = tavoru::engine::unicode::nfkc(office_name);
  // Every pattern needs a closing bracket or an enclosed sign.
  if (value.find(')') != std::string::npos || value.find("㈱") != std::string::npos ||
      value.find("㈲") != std::string::npos) {
    for (const LegalForm& form : legal_forms) value = form.pattern.replace_all(value, form.full_form);
  }
  std::string kept;
  kept.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    char32_t cp = tavoru::engine::utf8::next(value, i);
    if (is_removed_from_office_name(cp) || tavoru::engine::unicode::is_white_space(cp)) continue;
    // In names the small ヶ and ヵ are read as katakana, not as the が of place names.
    if (cp == U'ヶ') cp = U'ケ';
    if (cp == U'ヵ') cp = U'カ';
    tavoru::engine::utf8::append(kept, cp);
  }
  return tavoru::engine::replace_characters(kept, _replacement_map);
}

std::string JigyosyoSearcher::_normalize_office_address(std::string_view address) const {
  std::string value = tavoru::engine::remove_aza(tavoru::engine::normalize_address(address, _replacement_map));
  tavoru::engine::utf8::replace_all(value, "の", "");
  tavoru::engine::utf8::replace_all(value, "町", "");
  return value;
}

std::vector<std::string> JigyosyoSearcher::_get_pref_city_names(const OfficeTable& table) const {
  return tavoru::engine::distinct_values(table.rows(), &OfficeRow::PrefCity);
}

std::vector<std::string> JigyosyoSearcher::_get_city_names(const OfficeTable& table) const {
  return tavoru::engine::distinct_values(table.rows(), &OfficeRow::City);
}
