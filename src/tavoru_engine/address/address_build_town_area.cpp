// First stage of the address build: municipality and town-area names
// normalised, the published remarks turned into markers, and the final
// bracketed part moved into the koaza.
#include <unordered_map>

#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/huge_pages.h"
#include "tavoru_engine/text/kana_reading.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// The town-area text of a municipality's catch-all record.
constexpr std::string_view kCatchAllRemark = "以下に掲載がない場合";
// Ends the name of a municipality whose block numbers follow its name directly.
constexpr std::string_view kBlockNumbersFollowRemark = "の次に番地がくる場合";
// "…村一円": a municipality served by one code.
constexpr std::string_view kWholeMunicipalityRemark = "一円";
// Bracketed parts that name no sub-area.
constexpr std::string_view kNoSubAreaRemarks[] = {"その他", "番地のみ", "番地"};
constexpr std::string_view kPostOfficeBoxRemark = "私書箱";
// Kanji numerals before these words become digits, as they do in a written
// address (東三線 must meet 東3線36番13号).
constexpr std::string_view kTownAreaNumberedWords[] = {"丁目", "条", "区", "線"};
constexpr std::string_view kKoazaNumberedWords[] = {"条", "線"};

bool has_brackets(std::string_view value) { return contains(value, "(") && contains(value, ")"); }

template <std::size_t N>
std::string convert_numerals(std::string text, const std::string_view (&words)[N]) {
  for (const std::string_view word : words) text = convert_kanji_numerals(text, word);
  return text;
}

// The town name of a "…の次に番地がくる場合" record, or "*" when it is the municipality's own name.
std::string town_followed_by_block_number(std::string_view name, std::string_view city) {
  std::string_view town = name;
  if (town.ends_with(kBlockNumbersFollowRemark)) town.remove_suffix(kBlockNumbersFollowRemark.size());
  if (contains(city, town)) return "*";
  return std::string(town);
}

std::string normalize_town_area(std::string_view name, std::string_view city) {
  std::string v = normalize_city_name(name);
  if (v == kCatchAllRemark) return {};
  // A town named exactly 一円 is a real town.
  if (v.ends_with(kWholeMunicipalityRemark) && v != kWholeMunicipalityRemark) return {};
  if (contains(v, kBlockNumbersFollowRemark)) v = town_followed_by_block_number(v, city);
  v = replace_banchi(join_block_numbers(v));
  return convert_numerals(std::move(v), kTownAreaNumberedWords);
}

std::string inside_final_brackets(std::string_view value) {
  static const Regex final_group("\\(([^\\(\\)]+)\\)$");
  if (!has_brackets(value)) return {};
  Match m;
  if (!final_group.search(value, &m)) return {};
  return std::string(m.group(1));
}

std::string without_final_brackets(std::string_view value) {
  static const Regex final_group_after_text("^(.+)\\([^\\(\\)]+?\\)$");
  if (!has_brackets(value)) return std::string(value);
  std::string v = final_group_after_text.replace_all(value, "\\1");
  std::erase_if(v, [](char c) { return c == '(' || c == ')'; });
  return v;
}

std::string normalize_koaza(std::string_view name) {
  static const Regex tilde("[~〜]");
  std::string v = normalize_city_name(name);
  for (const std::string_view remark : kNoSubAreaRemarks) {
    if (v == remark) return {};
  }
  if (contains(v, kPostOfficeBoxRemark)) return {};
  // Ranges are marked with the full-width tilde from here on.
  if (contains(v, "~") || contains(v, "〜")) v = tilde.replace_all(v, "～");
  v = replace_banchi(join_block_numbers(v));
  v = fold_old_kanji(v);
  return convert_numerals(std::move(v), kKoazaNumberedWords);
}

// The published text inside a town area's final brackets, when it holds a number: the remark
// the grammar reads. Nested brackets (Ａ（Ｂ（Ｃ）Ｄ）) are no remark.
std::string_view numbered_remark(std::string_view published) {
  constexpr std::string_view open = "（";
  constexpr std::string_view close = "）";
  if (!published.ends_with(close)) return {};
  const std::size_t start = published.rfind(open);
  if (start == std::string_view::npos) return {};
  const std::string_view inner = published.substr(start + open.size(), published.size() - start - open.size() - close.size());
  if (contains(inner, close)) return {};
  for (std::size_t i = 0; i < inner.size();) {
    if (unicode::is_decimal_digit(utf8::next(inner, i))) return inner;
  }
  return {};
}

}  // namespace

TownAreaParts split_town_area(std::string_view published, std::string_view city) {
  const std::string t = normalize_town_area(published, city);
  return {without_final_brackets(t), normalize_koaza(inside_final_brackets(t))};
}

namespace {

// The rows of lines first to before last, appended to rows, their texts in arena.
// Their readings go to readings.
void normalize_lines(const CsvLines& lines, std::size_t first, std::size_t last, TextArena& arena, BaseRows& rows,
                     std::string& readings, const std::stop_token& stop) {
  // Prefectures and municipalities repeat on thousands of records: normalise each once.
  std::unordered_map<std::string, std::string_view> prefs;
  std::unordered_map<std::string, std::string_view> cities;
  // A town's records follow one another: its reading is stored once.
  std::string previous_kana;
  std::uint32_t reading = 0;
  for_each_published_address(lines, first, last, [&](const PublishedAddress& f) {
    auto pref = prefs.find(f.pref);
    if (pref == prefs.end()) pref = prefs.emplace(f.pref, arena.store(f.pref)).first;
    auto city = cities.find(f.city);
    if (city == cities.end()) city = cities.emplace(f.city, arena.store(normalize_city_name(f.city))).first;
    const TownAreaParts parts = split_town_area(f.town_area, city->second);
    const std::string_view remark = numbered_remark(f.town_area);
    const bool read_as_name = !parts.town_area.empty() && parts.town_area != "*" &&
                              !contains(f.town_area, kBlockNumbersFollowRemark);
    if (f.town_area_kana != previous_kana) {
      previous_kana = f.town_area_kana;
      const std::string packed = packed_reading(town_reading(f.town_area_kana));
      reading = packed.empty() ? 0 : static_cast<std::uint32_t>(readings.size() + 1);
      if (!packed.empty()) readings.append(packed).push_back('\0');
    }
    rows.push_back(BaseRow{arena.store(f.zipcode), pref->second, city->second, arena.store(parts.town_area),
                           arena.store(parts.koaza), remark.empty() ? remark : arena.store(remark),
                           read_as_name ? reading : 0, f.town_area.ends_with("）"),
                           contains(f.town_area, kBlockNumbersFollowRemark) && parts.town_area != "*"});
  }, stop);
}

}  // namespace

BaseRows normalize_records(AddressBuild& build, const CsvLines& lines) {
  const auto start = Clock::now();
  BaseRows rows;
  // Room for the rows the later stages add (a few percent), so that they never move the list.
  reserve_with_huge_pages(rows, lines.size() + lines.size() / 4);
  // The second half's rows are appended to the first's, so the rows keep file order.
  BaseRows second_rows;
  std::string second_readings;
  in_two_halves(build, lines.size(), [&](int half, std::size_t first, std::size_t last, TextArena& arena) {
    BaseRows& out = half == 0 ? rows : second_rows;
    if (half == 1) reserve_with_huge_pages(out, last - first);
    normalize_lines(lines, first, last, arena, out, half == 0 ? build.readings : second_readings, build.stop);
  });
  // The second half's readings follow the first's.
  const auto shift = static_cast<std::uint32_t>(build.readings.size());
  for (BaseRow& row : second_rows) row.reading += row.reading == 0 ? 0 : shift;
  build.readings += second_readings;
  rows.insert(rows.end(), second_rows.begin(), second_rows.end());
  // A stopped stage is not finished: the caller logs the stop instead.
  if (build.stop.stop_requested()) return rows;
  log_finish(build.logger, "　「市区町村」と「町域」の表記の正規化が完了しました。", start);
  return rows;
}

}  // namespace tavoru::engine
