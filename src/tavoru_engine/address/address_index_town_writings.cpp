// The index: the writings of a municipality's towns that only its own list of
// towns can tell (TownWritings), made once per municipality.
#include <algorithm>
#include <map>
#include <set>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The characters people leave out between two kanji of a name (由比ガ浜 → 由比浜, 八ケ郷 → 八郷),
// and the ケ and ガ among them alone (が once normalised), which go sooner than a の:
// 旭丘町山の手 for 旭ケ丘町山の手.
constexpr std::u32string_view kLeftOut = U"ケヶガがノの";
constexpr std::u32string_view kKeGaLeftOut = U"ケヶガが";

// name with every character of left_out between two kanji removed.
std::string with_kana_left_out(std::string_view name, std::u32string_view left_out) {
  std::u32string cps;
  for (std::size_t i = 0; i < name.size();) cps.push_back(utf8::next(name, i));
  std::string out;
  for (std::size_t k = 0; k < cps.size(); ++k) {
    const bool between_kanji =
        k > 0 && k + 1 < cps.size() && unicode::is_kanji(cps[k - 1]) && unicode::is_kanji(cps[k + 1]);
    if (between_kanji && left_out.find(cps[k]) != std::u32string_view::npos) continue;
    utf8::append(out, cps[k]);
  }
  return out;
}

// The name before a 条 number and the number (平岡二条 → 平岡, 2); false when name is no 条 town.
bool split_jyo_town(std::string_view name, std::string& base, std::uint32_t& number) {
  static constexpr std::string_view kJyo = "条";
  if (!name.ends_with(kJyo)) return false;
  const std::string digits_form = convert_kanji_numerals(name, kJyo);
  std::size_t start = digits_form.size() - kJyo.size();
  const std::size_t end = start;
  while (start > 0 && utf8::is_ascii_digit(digits_form[start - 1])) --start;
  if (start == end || start == 0 || end - start > 3) return false;
  base = digits_form.substr(0, start);
  // A base that still ends in a numeral is a name the number was not read from.
  if (name.substr(0, start) != base) return false;
  number = 0;
  for (std::size_t i = start; i < end; ++i) number = number * 10 + static_cast<std::uint32_t>(digits_form[i] - '0');
  return true;
}

// The 地割 a town's name covers (種市第15地割～第21地割, 越中畑64地割～越中畑66地割,
// 穴明22地割、穴明23地割; 杉名畑44地割) after a base name; false when it names none.
bool split_chiwari_town(std::string_view name, std::string_view& base, std::uint32_t& first, std::uint32_t& last) {
  static const Regex one("^(.+?)第?([0-9]+)地割$");
  static const Regex range("^(.+?)第?([0-9]+)地割[～〜~](.*?)第?([0-9]+)地割$");
  const auto number = [](std::string_view digits) {
    std::uint32_t n = 0;
    for (const char c : digits) n = n * 10 + static_cast<std::uint32_t>(c - '0');
    return n;
  };
  Match m;
  if (range.search(name, &m)) {
    // The second bound repeats the base, or names no other: 越中畑66地割, 第21地割.
    if (!m.group(3).empty() && m.group(3) != m.group(1)) return false;
    base = name.substr(0, m.group(1).size());
    first = number(m.group(2));
    last = number(m.group(4));
    return m.group(2).size() <= 3 && m.group(4).size() <= 3 && first <= last;
  }
  // A list: each name one 地割 of the same base, the list covering the smallest to the largest.
  bool any = false;
  for (std::size_t from = 0; from < name.size();) {
    const std::size_t comma = std::min(name.find("、", from), name.size());
    const std::string_view part = name.substr(from, comma - from);
    if (!one.search(part, &m) || m.group(2).size() > 3) return false;
    const std::uint32_t n = number(m.group(2));
    if (!any) {
      base = name.substr(0, m.group(1).size());
      first = last = n;
    } else if (m.group(1) != base || n != last + 1) {
      return false;
    } else {
      last = n;
    }
    any = true;
    from = comma == name.size() ? comma : comma + std::string_view("、").size();
  }
  return any;
}

// Whether a listed town's name ends in a 丁 read ちょう: not the 丁 after 甲, 乙 and 丙 (越知丁
// beside 越知甲), read てい.
bool ends_in_tei_read_cho(std::string_view name, const std::set<std::string_view>& listed) {
  static constexpr std::string_view kTei = "丁";
  static constexpr std::string_view kSiblings[] = {"甲", "乙", "丙"};
  if (!name.ends_with(kTei) || name.size() == kTei.size()) return false;
  const std::string stem(name.substr(0, name.size() - kTei.size()));
  return std::none_of(std::begin(kSiblings), std::end(kSiblings),
                      [&](std::string_view sibling) { return listed.contains(stem + std::string(sibling)); });
}

}  // namespace

std::size_t grid_jo_at(std::string_view folded_name) {
  static constexpr std::string_view kJo = "条";
  const std::size_t at = folded_name.find(kJo);
  if (at == std::string_view::npos || at == 0 || !utf8::is_ascii_digit(folded_name[at - 1])) {
    return std::string_view::npos;
  }
  const std::string_view after = folded_name.substr(at + kJo.size());
  const bool direction =
      after.starts_with("東") || after.starts_with("西") || after.starts_with("南") || after.starts_with("北");
  return direction ? at : std::string_view::npos;
}

void AddressIndex::add_town_writings(RowSpan rows) {
  std::set<std::string_view> listed;
  // The names as published where the build cut a 字 out of them (阿字ケ浦町, listed as
  // 阿ケ浦町), with the listed name: the text is read for these with its 字 still in it.
  std::set<std::pair<std::string_view, std::string_view>> published_with_aza;
  for (const std::uint32_t id : rows) {
    const AddressRow& row = parts_.rows[id];
    const std::string_view town = row.town_area_no_aza;
    if (town.empty() || town == "*") continue;
    listed.insert(town);
    if (row.town_area != town) published_with_aza.emplace(row.town_area, town);
  }
  TownWritings writings;
  // A short form two towns share, or one that is a listed town, stands for none.
  std::map<std::string, std::vector<std::string_view>> short_forms;
  const auto add_short_forms = [&](std::string_view written, std::string_view town) {
    std::string short_form = with_kana_left_out(written, kLeftOut);
    if (short_form.size() == written.size()) return;
    std::string ke_ga_left_out = with_kana_left_out(written, kKeGaLeftOut);
    if (ke_ga_left_out != short_form && ke_ga_left_out.size() != written.size()) {
      short_forms[std::move(ke_ga_left_out)].push_back(town);
    }
    short_forms[std::move(short_form)].push_back(town);
  };
  for (const std::string_view town : listed) add_short_forms(town, town);
  // 阿字浦町 for 阿字ケ浦町, 那加桐野外二所大字入会地 for 那加桐野外二ケ所大字入会地.
  for (const auto& [published, town] : published_with_aza) add_short_forms(published, town);
  for (auto& [short_form, towns] : short_forms) {
    // Rows the build lists with and without their の (中の店中の丁, 中店中の丁) are one town.
    const std::string without_no = remove_no(towns.front());
    const bool one_town = std::all_of(towns.begin(), towns.end(),
                                      [&](std::string_view town) { return remove_no(town) == without_no; });
    // A short form that is a listed town once its 字 are cut (大字中山 for 大字中ケ山 beside
    // 中山) is that town.
    if (one_town && !listed.contains(short_form) && !listed.contains(remove_aza(short_form))) {
      writings.shortened.push_back({short_form, towns.front()});
    }
  }
  // A town listed as a list of names (甲、乙) is written as one of them: 土庄町甲87.
  for (const std::string_view town : listed) {
    if (!utf8::contains(town, "、")) continue;
    for (std::size_t from = 0; from < town.size();) {
      const std::size_t comma = std::min(town.find("、", from), town.size());
      const std::string_view part = town.substr(from, comma - from);
      if (!part.empty() && !listed.contains(part)) writings.shortened.push_back({std::string(part), town});
      from = comma == town.size() ? comma : comma + std::string_view("、").size();
    }
  }
  for (const std::string_view town : listed) {
    std::string base;
    std::uint32_t number = 0;
    if (!split_jyo_town(town, base, number)) continue;
    // The base as a view of the listed name, which the index keeps.
    writings.jyo_towns.push_back({town.substr(0, base.size()), number, town, listed.contains(base)});
  }
  for (const std::string_view town : listed) {
    TownWritings::Chiwari chiwari;
    if (!utf8::contains(town, "地割") || !split_chiwari_town(town, chiwari.base, chiwari.first, chiwari.last)) continue;
    chiwari.listed = town;
    writings.chiwari_towns.push_back(chiwari);
  }
  // Sorted by the written form, so that a text's first character finds its writings by a binary search.
  std::sort(writings.shortened.begin(), writings.shortened.end(),
            [](const auto& a, const auto& b) { return a.written < b.written; });
  std::sort(writings.jyo_towns.begin(), writings.jyo_towns.end(),
            [](const auto& a, const auto& b) { return a.base < b.base; });
  std::sort(writings.chiwari_towns.begin(), writings.chiwari_towns.end(),
            [](const auto& a, const auto& b) { return a.base < b.base; });
  const auto add_first = [&](std::string_view name) {
    std::size_t i = 0;
    if (!name.empty()) writings.first_characters |= std::uint64_t{1} << (utf8::next(name, i) % 64);
  };
  for (const auto& s : writings.shortened) add_first(s.written);
  for (const auto& j : writings.jyo_towns) add_first(j.base);
  for (const auto& c : writings.chiwari_towns) add_first(c.base);
  for (const std::uint32_t id : rows) {
    const AddressRow& row = parts_.rows[id];
    const std::string_view town = row.town_area_no_aza;
    for (std::size_t i = 0; i < town.size();) {
      const char32_t c = utf8::next(town, i);
      if (unicode::is_hiragana(c)) {
        writings.kana_town_rows.push_back(id);
        break;
      }
    }
    for (const std::string_view side : {"南", "北", "東", "西"}) {
      if (!row.town_area_no_aza.empty() && row.koaza_no_aza == side) writings.has_side_koaza = true;
    }
    if (ends_in_tei_read_cho(row.town_area_no_aza, listed) ||
        grid_jo_at(row.town_area_folded) != std::string_view::npos) {
      writings.tei_and_grid_rows.push_back(id);
    }
  }
  const std::string_view city = parts_.rows[rows.front()].city;
  // A county holds towns and villages only, and leaves their name behind (郡山市 has none).
  const std::size_t county = city.find("郡");
  if (county != std::string_view::npos && county > 0 && (city.ends_with("町") || city.ends_with("村"))) {
    writings.city_without_county = city.substr(county + std::string_view("郡").size());
  }
  town_writings_.emplace(rows.data(), std::move(writings));
}

}  // namespace tavoru::engine
