// Address → postal code: telling the rows of one town area apart by chome
// (written, or read from block numbers), lot-number ranges, open-ended lot
// numbers, 大字 and koaza.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/number_part.h"
#include "tavoru_engine/text/number_text.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// Whether a town's koaza begins name. Koaza 立原3 is no prefix of 立原39: a number must end
// where the koaza does.
bool koaza_begins(std::string_view koaza, std::string_view name) {
  return !koaza.empty() && name.starts_with(koaza) &&
         !(ends_with_digit(koaza) && starts_with_digit(name, koaza.size()));
}

// Tries text, then text without every の, while attempt cannot decide.
template <class Attempt>
auto retry_without_no(std::string_view text, Attempt attempt) -> decltype(attempt(text)) {
  auto result = attempt(text);
  if (!result && contains(text, "の")) result = attempt(remove_no(text));
  return result;
}

// The chome step's answer: a row, or whether the lot-number steps may decide instead.
struct ChomeMatch {
  std::optional<std::uint32_t> row;
  bool lot_numbers_decide = false;
};

// The rows of a town area told apart by chome: written with 丁目 in rest, or as block_chome, the
// chome its block numbers read as.
ChomeMatch by_chome(const AddressIndex& index, const RowIds& rows, std::string_view rest,
                    std::string_view block_chome) {
  static const Regex leading_chome("^(\\d+丁目)");
  RowIds chome_rows;
  for (const std::uint32_t id : rows) {
    if (contains(index[id].koaza_no_aza, "丁目")) chome_rows.push_back(id);
  }
  if (chome_rows.empty()) return {std::nullopt, true};
  Match m;
  std::string chome;
  if (leading_chome.search(rest, &m)) {
    chome = std::string(m.group(1));
  } else if (!block_chome.empty()) {
    chome = std::string(block_chome) + "丁目";
  } else {
    return {std::nullopt, true};
  }
  auto single = [&](std::string_view koaza) -> std::optional<std::uint32_t> {
    std::optional<std::uint32_t> match;
    for (const std::uint32_t id : chome_rows) {
      if (index[id].koaza_no_aza != koaza) continue;
      if (match) return std::nullopt;
      match = id;
    }
    return match;
  };
  if (const auto id = single(chome)) return {id, false};
  if (const auto id = single("丁目")) return {id, false};
  // The chome is listed only together with further numbers: the lot-number steps decide.
  for (const std::uint32_t id : chome_rows) {
    if (contains(index[id].koaza_no_aza, chome)) return {std::nullopt, true};
  }
  return {std::nullopt, false};
}

}  // namespace

std::optional<AddressLookupResult> AddressLookup::chome_of_block_number(const RowIds& rows, std::string_view place,
                                                                        std::string_view address) const {
  std::string number_part(address);
  if (!place.empty()) utf8::replace_all(number_part, place, "");
  const std::string chome_number = block_chome(rows, number_part, address);
  if (chome_number.empty()) return std::nullopt;
  const std::string chome = chome_number + "丁目";
  // Without 大字 written, the town's 大字 row takes the same numbers as a lot: 豊田18-37 is
  // 豊田18丁目 or lot 18 of 大字豊田. Three numbers (1-2-3) are a chome's.
  static const Regex three_numbers("^\\d+-\\d+-\\d+");
  const RowIds oaza = select(rows, [](const AddressRow& r) { return r.koaza == "大字"; });
  auto chome_row = [&](std::uint32_t id) {
    if (oaza.empty() || three_numbers.contains(number_part)) return found(id, AddressStep::chome_of_block_number);
    RowIds either = oaza;
    either.push_back(id);
    std::sort(either.begin(), either.end());
    return decide(either, AddressStep::chome_of_block_number, either);
  };
  const RowIds single_chome = select(rows, [](const AddressRow& r) {
    return contains(r.koaza_no_aza, "丁目") && !contains(r.koaza_no_aza, "～") && !contains(r.koaza_no_aza, "・");
  });
  if (single_chome.size() > 1) {
    const RowIds same = select(single_chome, [&](const AddressRow& r) { return r.koaza_no_aza == chome; });
    if (same.size() == 1) return chome_row(same.front());
    return std::nullopt;
  }
  // One chome row answers for its own chome, or for every chome when it names none: 本町16-33
  // is no 本町1丁目.
  if (single_chome.size() == 1) {
    const std::string_view koaza = index_[single_chome.front()].koaza_no_aza;
    if (koaza == chome || koaza == "丁目") return chome_row(single_chome.front());
  }
  return std::nullopt;
}

std::string AddressLookup::block_chome(const RowIds& rows, std::string_view number_part,
                                       std::string_view address) const {
  // Beyond 30 only Hokkaido's street grids count chome, and their rows list them by number.
  static constexpr std::string_view kMostChomeUnlisted = "30";
  const bool lot_rows = std::any_of(rows.begin(), rows.end(),
                                    [&](std::uint32_t id) { return !contains(index_[id].koaza_no_aza, "丁目"); });
  // Where the town has chome rows alone, 番地 tells nothing: 3番地5 is read as 3-5.
  if (!lot_rows) {
    // A number written alone after a town of chome rows is its chome (大通西4): nothing else is numbered there.
    if (!number_part.empty() && number_part.size() <= 2 && std::ranges::all_of(number_part, utf8::is_ascii_digit)) {
      return std::string(number_part);
    }
    return std::string(house_number_remover().block_chome(replace_banchi(number_part)));
  }
  const std::string_view chome = house_number_remover().block_chome(number_part);
  // 大字 is written before lot numbers, never before a chome.
  if (chome.empty() || contains(address, "大字")) return {};
  // Block numbers after one of the town's koaza are its lot: 若宮字萩燕3-32 is no 3丁目.
  if (!starts_with_digit(number_part) && std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
        return koaza_begins(index_[id].koaza_no_aza, number_part);
      })) {
    return {};
  }
  if (compare_numbers(chome, kMostChomeUnlisted) > 0) {
    const std::string listed = std::string(chome) + "丁目";
    const bool is_listed =
        std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_[id].koaza_no_aza == listed; });
    if (!is_listed) return {};
  }
  return std::string(chome);
}

AddressLookupResult AddressLookup::within_town_area(const RowIds& rows, std::string_view town_area,
                                                    std::string_view address) const {
  std::string_view rest = town_area;
  if (rest.starts_with(index_[rows.front()].town_area_no_aza)) rest.remove_prefix(index_[rows.front()].town_area_no_aza.size());
  // Koaza names may hold numerals (三本木): only the number steps read them as numbers.
  const auto attempt = [&](std::string_view text) {
    return by_numbers(rows, convert_house_numerals(text), address);
  };
  if (auto r = retry_without_no(rest, attempt)) return std::move(*r);
  // 元野幌字鶫翠212: a 字 the data lists neither as a row nor in a remark; its lots are the
  // town's, which the remarks split by number (元野幌（１〜４４０番地）).
  if (const std::size_t aza = unlisted_aza_bytes(rows, rest, address)) {
    if (auto r = attempt(rest.substr(aza))) return std::move(*r);
  }
  return by_koaza(rows, rest);
}

std::size_t AddressLookup::unlisted_aza_bytes(const RowIds& rows, std::string_view rest,
                                              std::string_view address) const {
  std::size_t end = 0;
  while (end < rest.size() && !ends_name(rest, end)) utf8::next(rest, end);
  if (end == 0 || end == rest.size() || !name_begins(rest)) return 0;
  const std::string_view name = rest.substr(0, end);
  if (!contains(address, "字" + std::string(name))) return 0;
  const bool listed = std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
    const std::string_view koaza = index_[id].koaza_no_aza;
    if (!koaza.empty() && (koaza.starts_with(name) || name.starts_with(koaza))) return true;
    const Remark* remark = index_.remark(index_[id]);
    return remark != nullptr && std::any_of(remark->items.begin(), remark->items.end(), [&](const RemarkItem& item) {
             return !item.name.empty() && (item.name.starts_with(name) || name.starts_with(item.name));
           });
  });
  return listed ? 0 : end;
}

std::optional<AddressLookupResult> AddressLookup::by_numbers(const RowIds& rows, std::string_view rest,
                                                             std::string_view address) const {
  const ChomeMatch chome = by_chome(index_, rows, rest, block_chome(rows, rest, address));
  if (chome.row) return found(*chome.row, AddressStep::chome);
  if (chome.lot_numbers_decide) {
    if (auto r = by_remark_ranges(rows, rest)) return r;
  }
  return by_oaza(rows, address);
}

namespace {

// The number at text[i] and the unit right after it (線 or 条, into unit); i moves past both.
// Nothing where no such number is there.
std::optional<std::uint32_t> numbered_line(std::string_view text, std::size_t& i, std::string_view& unit) {
  static constexpr std::string_view kUnits[] = {"線", "条"};
  const std::size_t start = i;
  std::uint32_t n = 0;
  for (; i < text.size() && utf8::is_ascii_digit(text[i]) && i - start < 4; ++i) {
    n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (i == start) return std::nullopt;
  for (const std::string_view u : kUnits) {
    if (text.substr(i).starts_with(u)) {
      unit = u;
      i += u.size();
      return n;
    }
  }
  return std::nullopt;
}

}  // namespace

bool lot_only(std::string_view number_part) {
  if (number_part.empty() || contains(number_part, "丁目")) return false;
  std::size_t read_to = 0;
  const NumberPart part = read_number_part(number_part, read_to);
  if (!part.chome) return true;
  // Three numbers are a chome, its block and lot only where they can be: after a town whose
  // rows name no chome, a chome of 10 or more or a block of 100 or more (山代温泉10-106-1,
  // 18-59-1) is a lot and its sub-numbers. Smaller ones stay a chome (長町5-3-1): the data
  // lists no chome of 長町 either.
  return *part.chome >= 10 || part.lot.value_or(0) >= 100;
}

namespace {

// The longest koaza that an item of the rows' remarks names and rest begins with, a number
// right after it (今熊1198 in 折茂); "" where rest begins with no such name.
std::string_view remark_name_written(const AddressIndex& index, const RowIds& rows, std::string_view rest) {
  std::string_view name;
  for (const std::uint32_t id : rows) {
    const Remark* remark = index.remark(index[id]);
    if (!remark) continue;
    for (const RemarkItem& item : remark->items) {
      if (item.name.size() > name.size() && rest.starts_with(item.name) &&
          starts_with_digit(rest, item.name.size())) {
        name = item.name;
      }
    }
  }
  return name;
}

// Whether some row's remark, read wholly, says what counts.
bool any_remark_counts(const AddressIndex& index, const RowIds& rows, bool Remark::*counts) {
  return std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
    const Remark* remark = index.remark(index[id]);
    return remark != nullptr && remark->read && remark->*counts;
  });
}

// The numbers written (after the town, or after the koaza a remark names) at the levels the
// rows' remarks count; none where they are no numbers the remarks tell apart.
std::optional<RemarkRange> numbers_at_remark_levels(const AddressIndex& index, const RowIds& rows,
                                                    std::string_view numbers) {
  RemarkPoint point{};
  const bool counts_jo = any_remark_counts(index, rows, &Remark::counts_jo);
  const bool counts_line = any_remark_counts(index, rows, &Remark::counts_line);
  // 西6線100: the 線 (or 条) its lots lie on, where the remarks count them.
  std::size_t line_end = 0;
  std::string_view line_unit;
  if (const auto line = numbered_line(numbers, line_end, line_unit)) {
    if (!counts_jo && !counts_line) return std::nullopt;
    point[static_cast<std::size_t>(line_unit == "線" ? RemarkLevel::line : RemarkLevel::jo)] = *line;
    numbers.remove_prefix(line_end);
  } else {
    line_end = 0;
  }
  std::size_t read_to = 0;
  const NumberPart part = read_number_part(numbers, read_to);
  if ((part.numbers.empty() && line_end == 0) || !part.lot_letter.empty() || part.jyo) return std::nullopt;
  const bool chome_ranges = any_remark_counts(index, rows, &Remark::counts_chome);
  // Where the remarks count 地割, or one of 条 and 線, and no chome, numbers written without
  // its word begin with it: 川井10-25 is 第10地割25番地 (10-25-3 its lot 25-3), 美栄町西6-100 is
  // 西6線100番地. Where they count both 条 and 線, only the word tells which.
  std::optional<RemarkLevel> first_level;
  if (line_end == 0 && !part.chiwari && !contains(numbers, "丁目") && !chome_ranges) {
    if (any_remark_counts(index, rows, &Remark::counts_chiwari)) {
      first_level = RemarkLevel::chiwari;
    } else if (counts_jo != counts_line) {
      first_level = counts_jo ? RemarkLevel::jo : RemarkLevel::line;
    }
  }
  if (first_level) {
    point[static_cast<std::size_t>(*first_level)] = part.numbers[0];
    point[static_cast<std::size_t>(RemarkLevel::lot)] = part.numbers.size() > 1 ? part.numbers[1] : 0;
    point[static_cast<std::size_t>(RemarkLevel::sub)] = part.numbers.size() > 2 ? part.numbers[2] : 0;
    return written_numbers(point);
  }
  std::uint32_t& chome = point[static_cast<std::size_t>(RemarkLevel::chome)];
  std::uint32_t& lot = point[static_cast<std::size_t>(RemarkLevel::lot)];
  std::uint32_t& sub = point[static_cast<std::size_t>(RemarkLevel::sub)];
  point[static_cast<std::size_t>(RemarkLevel::chiwari)] = part.chiwari.value_or(0);
  chome = part.chome.value_or(0);
  lot = part.lot.value_or(0);
  sub = part.sub_number.value_or(0);
  // Where the remarks count chome, two block numbers are a chome and its 番 (江戸川4-23 is
  // 4丁目23番), as three are; 番地 or 番 written marks a lot (五番町2番地5).
  const bool block_numbers = !contains(numbers, "番") && !contains(numbers, "号");
  if (!part.chome && chome_ranges && block_numbers && part.numbers.size() == 2 && part.lot && part.sub_number) {
    chome = part.numbers[0], lot = part.numbers[1], sub = 0;
  }
  // A chome where no remark counts any is no number the remarks tell apart.
  if (chome != 0 && !chome_ranges) return std::nullopt;
  return written_numbers(point);
}

// The rows whose remarks cover what is written, wholly or in part.
struct RemarkCovering {
  RowIds whole;
  RowIds some;         // in part, and then the whole ones too, in table order
  bool unread = false;  // some remark of the rows is not read wholly
};

// None where a remark read only in part covers what is written: it may hold more than it
// says, and the older steps decide.
std::optional<RemarkCovering> covering_rows(const AddressIndex& index, const RowIds& rows, std::string_view name,
                                            const RemarkRange& written) {
  RemarkCovering c;
  for (const std::uint32_t id : rows) {
    const Remark* remark = index.remark(index[id]);
    if (!remark) continue;
    // A row split from the remark's list takes only what its own piece covers: 名駅1-1 is
    // no 名駅1-3-4.
    const RemarkCover cover = covers(*remark, name, written, index[id].remark_piece);
    c.unread |= !remark->read;
    if (cover == RemarkCover::none) continue;
    if (!remark->read) return std::nullopt;
    (cover == RemarkCover::whole ? c.whole : c.some).push_back(id);
  }
  // Numbers written right after the town may be those a koaza's ranges name (毛萱240 beside
  // 毛萱（前川原２３２〜２４４…番地）): its row is one of the candidates.
  if (name.empty()) {
    for (const std::uint32_t id : rows) {
      const Remark* remark = index.remark(index[id]);
      if (remark == nullptr || !remark->read) continue;
      const std::uint32_t piece = index[id].remark_piece;
      const bool in_named_range = std::any_of(remark->items.begin(), remark->items.end(), [&](const RemarkItem& item) {
        return of_piece(item, piece) && !item.name.empty() && !item.ranges.empty() &&
               covers(*remark, item.name, written, piece) != RemarkCover::none;
      });
      if (in_named_range && std::find(c.some.begin(), c.some.end(), id) == c.some.end()) c.some.push_back(id);
    }
  }
  c.some.insert(c.some.end(), c.whole.begin(), c.whole.end());
  std::sort(c.some.begin(), c.some.end());
  return c;
}

}  // namespace

std::optional<AddressLookupResult> AddressLookup::by_remark_ranges(const RowIds& rows, std::string_view rest) const {
  if (std::none_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_.remark(index_[id]); })) {
    return std::nullopt;
  }
  const std::string_view name = remark_name_written(index_, rows, rest);
  const std::optional<RemarkRange> written = numbers_at_remark_levels(index_, rows, rest.substr(name.size()));
  if (!written) return std::nullopt;
  const std::optional<RemarkCovering> covering = covering_rows(index_, rows, name, *written);
  if (!covering) return std::nullopt;
  const RowIds& whole = covering->whole;
  // Two rows' ranges both hold the numbers (rows split from one remark share it: one code is
  // one answer): either may be meant.
  if (!whole.empty() && !one_code(index_, covering->some)) return several(AddressStep::house_number_range, covering->some);
  if (!whole.empty()) {
    // Of the rows split from one remark, the one of the koaza written (南山（大谷地）).
    const auto named = std::find_if(whole.begin(), whole.end(), [&](std::uint32_t id) {
      return !name.empty() && index_[id].koaza_no_aza.starts_with(name);
    });
    return found(named != whole.end() ? *named : whole.front(), AddressStep::house_number_range);
  }
  return outside_remark_ranges(rows, name, covering->some, covering->unread);
}

std::optional<AddressLookupResult> AddressLookup::outside_remark_ranges(const RowIds& rows, std::string_view name,
                                                                        RowIds some, bool unread) const {
  // Numbers no remark covers are the row of the koaza (大岩町（北山） beside 北山６, 国見その他
  // beside 国見２３〜２９８番地) or of the town without a sub-area (江戸川（その他）).
  RowIds rest_rows = select(rows, [&](const AddressRow& r) {
    const std::string_view koaza = r.koaza_no_aza;
    return r.remark == 0 && koaza.starts_with(name) && (koaza.size() == name.size() || koaza.substr(name.size()) == "その他");
  });
  // A koaza with no row of its own: what its remark leaves out is the town's (折茂（その他）).
  if (rest_rows.empty() && !name.empty()) {
    rest_rows = select(rows, [](const AddressRow& r) { return r.remark == 0 && r.koaza_no_aza.empty(); });
  }
  if (rest_rows.size() != 1) return std::nullopt;
  // A lot without the sub-number a remark names may be in that remark's rows or the rest.
  if (!some.empty()) {
    some.push_back(rest_rows.front());
    std::sort(some.begin(), some.end());
    if (one_code(index_, some)) return found(rest_rows.front(), AddressStep::house_number_range);
    return several(AddressStep::house_number_range, some);
  }
  // A number after the town alone may lie in any koaza row the town has besides its ranges.
  const bool other_koaza = std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
    return index_[id].remark == 0 && !index_[id].koaza_no_aza.empty() && index_[id].koaza_no_aza != name;
  });
  if (unread || (name.empty() && other_koaza)) return std::nullopt;
  return found(rest_rows.front(), AddressStep::house_number_range);
}

std::optional<AddressLookupResult> AddressLookup::by_oaza(const RowIds& rows, std::string_view address) const {
  if (!contains(address, "大字")) return std::nullopt;
  const RowIds oaza = select(rows, [](const AddressRow& r) { return r.koaza == "大字"; });
  if (oaza.empty()) return std::nullopt;
  return decide(oaza, AddressStep::oaza, oaza);
}

AddressLookupResult AddressLookup::by_koaza(const RowIds& rows, std::string_view rest) const {
  const auto attempt = [&](std::string_view name) -> std::optional<Result> {
    // A row the town's name found both with and without の is one candidate.
    const RowIds prefixed =
        in_table_order(select(rows, [&](const AddressRow& r) { return koaza_begins(r.koaza_no_aza, name); }));
    if (prefixed.size() == 1) return found(prefixed.front(), AddressStep::koaza);
    if (prefixed.empty()) return std::nullopt;
    const std::string place = house_number_remover().remove(name, false);
    const RowIds equal = select(prefixed, [&](const AddressRow& r) { return r.koaza_no_aza == place; });
    if (!equal.empty()) return decide(equal, AddressStep::koaza, rows);
    // The longest listed koaza the text begins with, as the longest town does: 大脇の谷 before
    // 大脇 in 大脇の谷字蓮池, where an unlisted 字 follows.
    std::size_t longest = 0;
    for (const std::uint32_t id : prefixed) longest = std::max(longest, index_[id].koaza_no_aza.size());
    return decide(select(prefixed, [&](const AddressRow& r) { return r.koaza_no_aza.size() == longest; }),
                  AddressStep::koaza, rows);
  };
  if (auto r = retry_without_no(rest, attempt)) return std::move(*r);
  const std::string numbers = convert_house_numerals(rest);
  // The number part is read only in the few towns beside named sub-areas.
  const bool beside_sub_areas =
      std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_.sub_area_town(id) != nullptr; });
  return without_koaza(rows, !first_number(numbers),
                       beside_sub_areas && starts_with_digit(numbers) && lot_only(numbers));
}

AddressLookupResult AddressLookup::without_koaza(const RowIds& rows, bool no_number, bool lot_alone) const {
  const RowIds plain = select(rows, [](const AddressRow& r) { return r.koaza_no_aza.empty(); });
  // 福光二十八番: a lot after a town beside named sub-areas may be in any of them.
  if (lot_alone && plain.size() == 1) {
    if (const RowIds* town = index_.sub_area_town(plain.front())) return several(AddressStep::without_koaza, *town);
  }
  // A town written alone, with neither 大字 nor a number, is its 大字 or any of its chome.
  if (no_number && plain.size() == 1 && index_[plain.front()].koaza == "大字") {
    const RowIds chome = select(rows, [](const AddressRow& r) { return contains(r.koaza_no_aza, "丁目"); });
    if (!chome.empty()) return decide(rows, AddressStep::without_koaza, rows);
  }
  if (plain.size() == 1) return found(plain.front(), AddressStep::without_koaza);
  return decide(plain.empty() ? rows : plain, AddressStep::without_koaza, rows);
}

}  // namespace tavoru::engine
