// Building the office index from the published office data.
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/published_records.h"
#include <array>
#include <unordered_map>

#include "tavoru_engine/office/office_address.h"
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
                      kZipcodeField = 7, kKindField = 10, kCodeOrderField = 11;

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
    // The kind is 1 for a post-office box, 0 for the office itself.
    row.po_box = fields.size() > kKindField && fields[kKindField].find('1') != std::string_view::npos;
    // An office with several codes numbers them 1, 2, 3…; 0 for an office with one.
    if (fields.size() > kCodeOrderField) {
      for (const char c : fields[kCodeOrderField]) {
        if (c >= '0' && c <= '9') row.code_order = static_cast<std::uint8_t>(row.code_order * 10 + (c - '0'));
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Normalises every row's name and address in place and reads what the lookup
// compares of it. Empty once stop is requested.
struct Keys {
  std::vector<OfficeKeys> keys;
  std::vector<std::string_view> names;
};
Keys normalise_rows(std::vector<OfficeRow>& rows, TextArena& arena, const std::stop_token& stop) {
  Keys out;
  out.keys.reserve(rows.size());
  // Spans into names are made once every name is in: the vector still grows before that.
  std::vector<std::array<std::uint32_t, 3>> spans;  // first alternative, first alias, end
  spans.reserve(rows.size());
  std::unordered_map<std::string_view, std::string> municipalities;  // published → normalised
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (stop_due(i, stop)) return {};
    OfficeRow& row = rows[i];
    const OfficeName name = read_office_name(row.office_name);
    const OfficeAddress address = read_office_address(row.address);
    row.office_name = arena.store(name.written);
    row.address = arena.store(address.normalized);
    auto [known, added] = municipalities.try_emplace(row.pref_city);
    if (added) known->second = normalize_office_address(row.pref_city);
    // The municipality as normalised begins the address but for a rare spelling: then the whole place counts.
    const std::string_view place = row.address.substr(0, address.place_bytes);
    const std::size_t town_begin = place.starts_with(known->second) ? known->second.size() : 0;
    OfficeKeys keys;
    keys.bare_name = arena.store(name.bare);
    keys.legal_forms = name.legal_forms;
    keys.first_characters = first_character_bit(name.bare);
    for (const auto* list : {&name.alternatives, &name.notes, &name.units}) {
      for (const std::string& text : *list) keys.first_characters |= first_character_bit(text);
    }
    keys.town = arena.store(comparable_town(place.substr(town_begin)));
    keys.lot = arena.store(address.lot);
    keys.box = arena.store(address.box);
    out.keys.push_back(keys);
    std::array<std::uint32_t, 3> span{};
    span[0] = static_cast<std::uint32_t>(out.names.size());
    for (const std::string& text : name.alternatives) out.names.push_back(arena.store(text));
    span[1] = static_cast<std::uint32_t>(out.names.size());
    for (const std::string& text : name.notes) out.names.push_back(arena.store(text));
    for (const std::string& text : name.units) out.names.push_back(arena.store(text));
    span[2] = static_cast<std::uint32_t>(out.names.size());
    spans.push_back(span);
  }
  const std::span<const std::string_view> all(out.names);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out.keys[i].alternatives = all.subspan(spans[i][0], spans[i][1] - spans[i][0]);
    out.keys[i].aliases = all.subspan(spans[i][1], spans[i][2] - spans[i][1]);
  }
  return out;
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
  Keys keys;
  if (direction == Direction::address_to_code) {
    keys = normalise_rows(rows, arena, stop);
    if (stop.stop_requested()) return nullptr;
  }
  const auto step = Clock::now();
  auto index =
      std::make_shared<const OfficeIndex>(std::move(arena), std::move(rows), std::move(keys.keys), std::move(keys.names));
  // The index makes its name lists together with its rows.
  log_finish(logger, "　行のリストから表への変換が完了しました。", step);
  log_finish(logger, "　都道府県名と市区郡町村名一覧の生成が完了しました。", Clock::now());
  log_finish(logger, "　市区郡町村名一覧の生成が完了しました。", Clock::now());
  show_status(status, label + " の正規化が完了しました。");
  log_finish(logger, "　" + label + "の正規化が完了しました。", start);
  return index;
}

}  // namespace tavoru::engine
