// Building the office index from the published office data.
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/office/office_index.h"
#include "tavoru_engine/office/office_text.h"

namespace tavoru::engine {

namespace {

void append_unquoted(std::string& out, std::string_view field) {
  for (const char c : field) {
    if (c != '"') out.push_back(c);
  }
}

// Published record layout of the office data: the fields the build reads.
constexpr std::size_t kNameField = 2, kPrefField = 3, kCityField = 4, kTownAreaField = 5, kRestField = 6,
                      kZipcodeField = 7;

// One row per line, every column as published, texts stored in arena. The
// joined address is stored once; pref_city, city and the published columns view
// it. Only the rows before a stop.
std::vector<OfficeRow> office_rows(const CsvLines& lines, TextArena& arena, const std::stop_token& stop) {
  std::vector<OfficeRow> rows;
  rows.reserve(lines.size());
  std::vector<std::string_view> fields;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (stop_due(i, stop)) break;
    lines.fields(i, fields);
    if (fields.size() <= kZipcodeField) continue;  // too short to be a record
    OfficeRow row;
    text.clear();
    append_unquoted(text, fields[kZipcodeField]);
    row.zipcode = arena.store(text);
    text.clear();
    append_unquoted(text, fields[kNameField]);
    row.office_name = row.published_office_name = arena.store(text);
    text.clear();
    append_unquoted(text, fields[kPrefField]);
    const std::size_t city_begin = text.size();
    append_unquoted(text, fields[kCityField]);
    const std::size_t city_end = text.size();
    append_unquoted(text, fields[kTownAreaField]);
    append_unquoted(text, fields[kRestField]);
    row.address = row.published_address = arena.store(text);
    row.pref_city = row.address.substr(0, city_end);
    row.city = row.address.substr(city_begin, city_end - city_begin);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::shared_ptr<const OfficeIndex> build_office_index(CsvLines lines, Direction direction, const Logger& logger,
                                                      const StatusCallback& status, std::stop_token stop) {
  const std::string label = "「" + office_dataset().label + "」";
  const auto start = Clock::now();
  show_status(status, label + " を正規化しています...");
  TextArena arena;
  std::vector<OfficeRow> rows = office_rows(lines, arena, stop);
  if (stop.stop_requested()) return nullptr;
  lines = CsvLines();
  if (direction == Direction::address_to_code) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (stop_due(i, stop)) return nullptr;
      OfficeRow& row = rows[i];
      row.office_name = arena.store(normalize_office_name(row.office_name));
      row.address = arena.store(normalize_office_address(row.address));
    }
  }
  const auto step = Clock::now();
  auto index = std::make_shared<const OfficeIndex>(std::move(arena), std::move(rows));
  // The index makes its name lists together with its rows.
  log_finish(logger, "　行のリストから表への変換が完了しました。", step);
  log_finish(logger, "　都道府県名と市区郡町村名一覧の生成が完了しました。", Clock::now());
  log_finish(logger, "　市区郡町村名一覧の生成が完了しました。", Clock::now());
  show_status(status, label + " の正規化が完了しました。");
  log_finish(logger, "　" + label + "の正規化が完了しました。", start);
  return index;
}

}  // namespace tavoru::engine
