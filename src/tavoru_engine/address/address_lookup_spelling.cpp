// Address → postal code: a town no other step finds, read as the one listed town
// it is a spelling of: written with one kanji slipped (鳥ヶ辻 for 烏ケ辻), in kanji
// where the data writes kana (能登島鰀目町 for 能登島えの目町, 三津埠頭 for 三津ふ頭),
// or in kana where the data writes kanji, as the data's reading of the town has it
// (ゆき延 for 行延, 三津ふとう and みつふとう for 三津ふ頭). The last step before the
// catch-all, so it reads only addresses that nothing else decides, and only where one
// town of the municipality fits.
#include <algorithm>
#include <string>
#include <vector>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/kana_reading.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The code points of text into out: the scans over a municipality's towns reuse one buffer.
void put_code_points(std::string_view text, std::u32string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) out.push_back(utf8::next(text, i));
}

std::u32string code_points(std::string_view text) {
  std::u32string out;
  put_code_points(text, out);
  return out;
}

// Kanji that tell neighbouring towns apart (上大沢 and 下大沢, 大沢 and 小沢, 一条 and
// 二条 are folded to digits): one written for another is a town of its own, no slip.
bool contrasting(char32_t a, char32_t b) {
  static constexpr std::u32string_view kGroups[] = {U"東西南北", U"上中下", U"内外", U"前後", U"新旧古", U"本元",
                                                    U"大小", U"甲乙丙丁", U"町村丁条区通", U"表裏", U"奥口"};
  return std::any_of(std::begin(kGroups), std::end(kGroups), [&](std::u32string_view group) {
    return group.find(a) != std::u32string_view::npos && group.find(b) != std::u32string_view::npos;
  });
}

// Whether written is listed with one kanji replaced by another (two characters at least).
bool one_kanji_slipped(std::u32string_view written, std::u32string_view listed) {
  if (written.size() != listed.size() || written.size() < 2) return false;
  std::size_t slips = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == listed[i]) continue;
    if (++slips > 1 || !unicode::is_ideograph(written[i]) || !unicode::is_ideograph(listed[i]) ||
        contrasting(written[i], listed[i])) {
      return false;
    }
  }
  return slips == 1;
}

// Whether written is listed with each run of kana written as one or two kanji
// (鰀目 for えの目), everything else as listed. A lone の, が or つ is a particle
// people leave out or keep, not a word: written as a kanji it is another name.
bool kana_written_in_kanji(std::u32string_view written, std::u32string_view listed, bool replaced = false) {
  if (listed.empty()) return written.empty() && replaced;
  if (!unicode::is_hiragana(listed.front())) {
    return !written.empty() && written.front() == listed.front() &&
           kana_written_in_kanji(written.substr(1), listed.substr(1), replaced);
  }
  std::size_t run = 1;
  while (run < listed.size() && unicode::is_hiragana(listed[run])) ++run;
  if (run == 1 && std::u32string_view(U"のがつ").find(listed.front()) != std::u32string_view::npos) return false;
  for (std::size_t kanji = 1; kanji <= 2 && kanji <= written.size(); ++kanji) {
    if (!unicode::is_ideograph(written[kanji - 1])) break;
    if (kana_written_in_kanji(written.substr(kanji), listed.substr(run), true)) return true;
  }
  return false;
}

// text in the compared form of readings, into out; false where text holds anything but kana.
bool read_as_kana(std::u32string_view text, std::u32string& out) {
  out.clear();
  for (const char32_t cp : text) {
    if (!is_kana(cp)) return false;
    out.push_back(reading_character(cp));
  }
  return true;
}

// Whether written is listed with one run of its kanji written in kana that the town's
// reading has there (ゆき延 for 行延 read ユキノベ: the reading begins with the kana; 三津ふとう
// for 三津ふ頭 read ミツフトウ: it ends with them), or is the whole reading in kana. The
// reading says nothing of where each kanji's sound begins: between a kept start and a
// kept end the kana need only stand somewhere in it.
// kana: a buffer the caller reuses.
bool kana_written_for_kanji(std::u32string_view written, std::u32string_view listed, std::u32string_view reading,
                            std::u32string& kana) {
  if (reading.empty() || written == listed) return false;
  const auto as_read = [&](std::u32string_view text) { return read_as_kana(text, kana); };
  if (as_read(written)) return kana == reading;
  std::size_t same_start = 0;
  while (same_start < written.size() && same_start < listed.size() && written[same_start] == listed[same_start]) {
    ++same_start;
  }
  std::size_t same_end = 0;
  while (same_end < written.size() && same_end < listed.size() &&
         written[written.size() - 1 - same_end] == listed[listed.size() - 1 - same_end]) {
    ++same_end;
  }
  for (std::size_t kept_start = 0; kept_start <= same_start; ++kept_start) {
    for (std::size_t kept_end = 0; kept_end <= same_end; ++kept_end) {
      if (kept_start + kept_end >= written.size() || kept_start + kept_end >= listed.size()) break;
      const std::u32string_view kanji = listed.substr(kept_start, listed.size() - kept_start - kept_end);
      if (kept_start + kept_end == 0 || !std::all_of(kanji.begin(), kanji.end(), unicode::is_kanji) ||
          !as_read(written.substr(kept_start, written.size() - kept_start - kept_end)) || kana.size() >= reading.size()) {
        continue;
      }
      if (kept_start == 0 ? reading.starts_with(kana)
          : kept_end == 0 ? reading.ends_with(kana)
                          : reading.find(kana) != std::u32string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

// The name that kana written for some of a town's kanji are compared with, into out. Where the
// build cut a 字 out of it, the reading still holds the 字's sound and no longer follows the
// name kanji by kanji: empty, so that only the whole reading is compared (栗沢町まんじ is no
// 栗沢町西万字, listed as 栗沢町西万).
void put_name_read(const AddressRow& row, std::u32string& out) {
  if (row.town_area == row.town_area_no_aza) {
    put_code_points(row.town_area_no_aza, out);
  } else {
    out.clear();
  }
}

// Whether row is the copy of a town of the municipality without its の (木下町 of 木の下町):
// no writing to slip from, 延下町 is two steps from 木の下町. Only towns written with kana
// hold a の: the index lists their rows.
bool copy_without_no(const AddressIndex& index, RowSpan municipality, const AddressRow& row) {
  const TownWritings* writings = index.town_writings(municipality);
  const RowSpan with_kana = writings != nullptr ? RowSpan(writings->kana_town_rows) : municipality;
  return std::any_of(with_kana.begin(), with_kana.end(), [&](std::uint32_t id) {
    const std::string_view town = index[id].town_area_no_aza;
    return town.size() > row.town_area_no_aza.size() && town.find("の") != std::string_view::npos &&
           utf8::without_first(town, "の") == row.town_area_no_aza;
  });
}

// The characters of a name that are no kana: what a kanji writing of it keeps.
std::size_t kept_characters(std::u32string_view name) {
  return static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char32_t cp) { return !unicode::is_hiragana(cp); }));
}

// The rows of a shorter town whose koaza spells the rest of town (脇町 and its 上ノ原 beside
// 脇町上ノ原): a writing of town reads as either, as town written in kanji does.
RowIds koaza_spelling(const AddressIndex& index, RowSpan municipality, std::string_view town) {
  RowIds out;
  for (const std::uint32_t id : municipality) {
    const AddressRow& k = index[id];
    if (!k.koaza_no_aza.empty() && k.town_area_no_aza.size() + k.koaza_no_aza.size() == town.size() &&
        town.starts_with(k.town_area_no_aza) && town.ends_with(k.koaza_no_aza)) {
      out.push_back(id);
    }
  }
  return out;
}

}  // namespace

std::optional<AddressLookupResult> AddressLookup::longer_town_by_spelling(RowSpan municipality,
                                                                          std::string_view listed,
                                                                          std::string_view town_text,
                                                                          std::size_t name_end,
                                                                          std::string_view address) const {
  // Kana after the listed town (三津ふとう) may stand for a longer town's kanji; kanji
  // (三津埠頭), for its kana: only towns written with kana are tried for those.
  const bool kana_written = holds_kana(town_text.substr(listed.size(), name_end - listed.size()));
  const TownWritings* writings = index_.town_writings(municipality);
  if (!kana_written && (writings == nullptr || writings->kana_town_rows.empty())) return std::nullopt;
  // Kana are compared with the names as written: the folded form writes a numeral of a name
  // as a digit (角三島 as 角3島), which no kana stand for.
  const std::u32string written = code_points(kana_written ? std::string(town_text.substr(0, name_end))
                                                          : fold_town_writing(town_text.substr(0, name_end)));
  std::u32string listed_name, town_reading, kana;
  // Kana right after the listed town are the rest of the longer town's reading after the
  // listed town's own (矢賀まち is 矢賀町, ヤガ + マチ, not 矢賀新町, ヤガシンマチ).
  std::u32string listed_reading, rest_reading;
  if (kana_written) {
    const auto listed_row = std::find_if(municipality.begin(), municipality.end(),
                                         [&](std::uint32_t id) { return index_[id].town_area_no_aza == listed; });
    if (listed_row != municipality.end()) index_.put_reading(index_[*listed_row], listed_reading);
    if (!read_as_kana(code_points(town_text.substr(listed.size(), name_end - listed.size())), rest_reading)) {
      rest_reading.clear();
    }
  }
  const auto spells = [&](const AddressRow& row) {
    if (!kana_written) return kana_written_in_kanji(written, code_points(row.town_area_folded));
    put_name_read(row, listed_name);
    index_.put_reading(row, town_reading);
    const bool listed_reading_begins = !listed_reading.empty() && !rest_reading.empty() &&
                                       town_reading.starts_with(listed_reading);
    // Read exactly so, the longer town's rest may hold kana of its own (小名田町いわがね for 岩ケ根).
    if (listed_reading_begins) return std::u32string_view(town_reading).substr(listed_reading.size()) == rest_reading;
    return kana_written_for_kanji(written, listed_name, town_reading, kana);
  };
  const RowSpan tried = kana_written ? municipality : RowSpan(writings->kana_town_rows);
  std::string_view town;
  std::string_view previous;  // a town's rows follow one another: each town is tried once
  for (const std::uint32_t id : tried) {
    const AddressRow& row = index_[id];
    if (row.town_area_no_aza == previous || row.town_area_no_aza.size() <= listed.size() ||
        !row.town_area_no_aza.starts_with(listed)) {
      continue;
    }
    previous = row.town_area_no_aza;
    if (row.town_area_no_aza == town || !spells(row)) continue;
    // Two longer towns fit: the text does not tell which; the shorter town stays.
    if (!town.empty()) return std::nullopt;
    town = row.town_area_no_aza;
  }
  if (town.empty()) return std::nullopt;
  const RowIds rows = select(municipality, [&](const AddressRow& r) { return r.town_area_no_aza == town; });
  Result r = within_town_area(rows, std::string(town) + std::string(town_text.substr(name_end)), address);
  if (r.outcome != Outcome::found) return std::nullopt;
  if (RowIds either = koaza_spelling(index_, municipality, town); !either.empty()) {
    const RowIds found_rows = r.rows();
    either.insert(either.end(), found_rows.begin(), found_rows.end());
    std::sort(either.begin(), either.end());
    return several(AddressStep::kana_written_in_kanji, std::move(either));
  }
  r.step = AddressStep::kana_written_in_kanji;
  r.notes.push_back({NoteKind::spelling, {*r.row}});
  return r;
}

std::optional<AddressLookupResult> AddressLookup::by_spelling(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  const TownAreaCandidates& c = candidates(reading);
  // Only where no listed town begins the text: every town step has read it already.
  // Kyoto's towns are read by their streets, from the end of the text.
  if (c.rows.empty() || starts_with_kyoto(reading.text) || !town_rows(reading).named.empty()) return std::nullopt;
  const std::string_view town_text = c.town_area;
  // The written names: the text's prefixes that end where a name may.
  struct Written {
    std::size_t end;
    std::u32string folded_code_points;
    // As written, where it holds kana, which may stand for a town's kanji (compared unfolded:
    // the folded form writes a name's numerals as digits, which no kana stand for).
    std::u32string kana_code_points;
    bool tori_left_out = false;  // the り after the name's last kanji left out: only 通 slipped fits
  };
  std::vector<Written> names;
  for (std::size_t i = 0; i < town_text.size();) {
    utf8::next(town_text, i);
    if (!ends_name(town_text, i)) continue;
    std::u32string folded_code_points = code_points(fold_town_writing(town_text.substr(0, i)));
    std::u32string written = holds_kana(folded_code_points) ? code_points(town_text.substr(0, i)) : std::u32string();
    names.push_back({i, std::move(folded_code_points), std::move(written)});
    // The り of 通り is left out of every text (さくら通り is read as さくら通), but not after a
    // kanji slipped for 通 (さくら鳥り): that writing without it is tried for a slip of 通.
    const std::u32string& name = names.back().folded_code_points;
    if (name.size() > 2 && name.back() == U'り' && unicode::is_ideograph(name[name.size() - 2])) {
      names.push_back({i, name.substr(0, name.size() - 1), {}, true});
    }
  }
  if (names.empty()) return std::nullopt;

  // Where no name holds kana, no reading is looked at.
  const bool kana_written =
      std::any_of(names.begin(), names.end(), [](const Written& name) { return !name.kana_code_points.empty(); });
  std::vector<SpellingFit> fits;
  // A town's rows follow one another: each town is tried once, and once more for each other
  // reading its rows give (森岡町: モリオカチョウ for its chome, モリオカマチ for the rest).
  std::string_view previous;
  std::uint32_t previous_reading = 0;
  std::u32string listed, with_aza, town_reading, as_listed, kana;
  for (const std::uint32_t id : c.municipality) {
    const AddressRow& row = index_[id];
    if (row.town_area_no_aza.empty() || row.town_area_no_aza == "*") continue;
    if (row.town_area_no_aza == previous && (!kana_written || row.reading == previous_reading)) continue;
    previous = row.town_area_no_aza;
    previous_reading = row.reading;
    if (std::any_of(fits.begin(), fits.end(), [&](const SpellingFit& f) { return f.town == row.town_area_no_aza; })) {
      continue;
    }
    put_code_points(row.town_area_folded, listed);
    // A name whose 字 the index cuts (一文字町 as 一文町) slips as the data writes it (一文末町).
    with_aza.clear();
    if (row.town_area.size() != row.town_area_no_aza.size()) put_code_points(fold_town_writing(row.town_area), with_aza);
    // Kana that begin the name leave it only its end to share (蓮霞台町 is no けやき台町).
    const bool listed_kana = kept_characters(listed) < listed.size() && kept_characters(listed) >= 2 &&
                             !unicode::is_hiragana(listed.front());
    if (kana_written) {
      index_.put_reading(row, town_reading);
      put_name_read(row, as_listed);
    }
    for (const Written& name : names) {
      const bool slip_of_tori = listed.back() == U'通' && name.folded_code_points.back() != U'通';
      // Most names differ in length: that is told before a call.
      const std::u32string_view written = name.folded_code_points;
      const bool slipped = (written.size() == listed.size() && one_kanji_slipped(written, listed)) ||
                           (written.size() == with_aza.size() && one_kanji_slipped(written, with_aza));
      if ((!name.tori_left_out || slip_of_tori) && slipped && !copy_without_no(index_, c.municipality, row)) {
        const std::u32string_view as_listed_name = written.size() == listed.size() ? listed : with_aza;
        const auto slipped_at = static_cast<std::size_t>(
            std::mismatch(written.begin(), written.end(), as_listed_name.begin()).first - written.begin());
        fits.push_back({row.town_area_no_aza, name.end, AddressStep::one_character_slip, false, slipped_at});
        break;
      }
      if (name.tori_left_out) continue;
      if (listed_kana && kana_written_in_kanji(name.folded_code_points, listed)) {
        fits.push_back({row.town_area_no_aza, name.end, AddressStep::kana_written_in_kanji});
        break;
      }
      if (!name.kana_code_points.empty() && kana_written_for_kanji(name.kana_code_points, as_listed, town_reading, kana)) {
        fits.push_back({row.town_area_no_aza, name.end, AddressStep::kana_written_in_kanji, true});
        break;
      }
    }
  }
  if (fits.empty()) return std::nullopt;
  // The longest written name that towns fit decides, as the longest listed town does
  // elsewhere: 廷岡五条 is a slip of 平岡5条, not of 平岡 with 五条 after it. For one name,
  // a slip, which keeps all characters but one, comes before kana read into kanji that
  // stand for them by nothing but their number (宮沢 for 清里区みらい).
  std::stable_sort(fits.begin(), fits.end(), [](const SpellingFit& a, const SpellingFit& b) {
    return a.name_end != b.name_end ? a.name_end > b.name_end : a.step < b.step;
  });
  for (auto group = fits.begin(); group != fits.end();) {
    const auto group_end = std::find_if(group, fits.end(), [&](const SpellingFit& f) {
      return f.name_end != group->name_end || f.step != group->step;
    });
    // A name the data lists as a town elsewhere in the prefecture, as it is written, is a
    // real name of the region, not a spelling: here it is a town the data does not list
    // (高山村大字中山 beside 中原), the catch-all's. A name only other prefectures list says
    // less than the one town of the municipality one kanji away (むつ市鳥ヶ丘 is 緑ヶ丘, whatever
    // 横浜市戸塚区 lists), but more than several (流山市中田 beside 青田 and 美田). Other forms do
    // not count: 石宮 is no writing of 下妻市's 石の宮, whose copy without its の has no reading
    // (nor has a town the data lists without one).
    // Kana that are a town's reading are that town's sound whatever the data lists elsewhere
    // (甲府市いせ is 伊勢).
    const std::string_view written = town_text.substr(0, group->name_end);
    const std::string_view pref = index_[c.municipality.front()].pref;
    bool named_elsewhere = false;
    if (std::any_of(group, group_end, [](const SpellingFit& f) { return !f.by_reading; })) {
      for (const AddressRow& r : index_.rows()) {
        if (r.town_area_no_aza != written || r.reading == 0) continue;
        if (r.pref == pref) return std::nullopt;
        named_elsewhere = true;
      }
    }
    std::optional<Result> decided = spelled_towns(c.municipality, std::span<const SpellingFit>(group, group_end),
                                                  town_text, reading.text, named_elsewhere);
    if (decided) return decided->outcome == Outcome::not_found ? std::nullopt : std::move(decided);
    group = group_end;
  }
  return std::nullopt;
}

std::optional<AddressLookupResult> AddressLookup::spelled_towns(RowSpan municipality, std::span<const SpellingFit> fits,
                                                                std::string_view town_text, std::string_view address,
                                                                bool named_elsewhere) const {
  // A town's rows must take the number part: a town whose rows the numbers written fall
  // outside of does not fit. Several towns the writing may stand for, or a town whose rows
  // the number part does not tell apart: the address does not decide, "***" with their rows
  // (a listed town is written, so the catch-all would be no answer).
  // A writing that more towns than kMostSpelledTowns fit, each by another of its kanji, is a
  // name of its own (字天田 is one kanji from 天座, 池田, 小田 and three more): the catch-all's.
  // Where each of them replaces the same kanji (官ヶ丘 for 幸が丘, 城が丘, 緑が丘, 夢が丘), the
  // writing is one of them with that kanji wrong, or a name of its own: "***" with their rows
  // and the catch-all's. A name another prefecture lists as a town is read as a slip of one
  // town only.
  constexpr std::size_t kMostSpelledTowns = 3;
  std::optional<Result> answer;
  RowIds candidates;
  std::size_t fitting_towns = 0;
  std::size_t first_slipped_at = 0;
  bool same_kanji_slipped = true;
  bool decided = true;
  for (const SpellingFit& fit : fits) {
    const RowIds rows = select(municipality, [&](const AddressRow& r) { return r.town_area_no_aza == fit.town; });
    Result r = within_town_area(rows, std::string(fit.town) + std::string(town_text.substr(fit.name_end)), address);
    if (r.outcome == Outcome::not_found) continue;
    if (fitting_towns == 0) first_slipped_at = fit.slipped_at;
    same_kanji_slipped =
        same_kanji_slipped && fit.step == AddressStep::one_character_slip && fit.slipped_at == first_slipped_at;
    if (++fitting_towns > (named_elsewhere ? 1 : kMostSpelledTowns) && (!same_kanji_slipped || named_elsewhere)) {
      return not_found(fit.step);
    }
    const RowIds fitting = r.rows();
    candidates.insert(candidates.end(), fitting.begin(), fitting.end());
    const RowIds as_koaza = koaza_spelling(index_, municipality, fit.town);
    if (!as_koaza.empty()) {
      candidates.insert(candidates.end(), as_koaza.begin(), as_koaza.end());
      decided = false;
    }
    if (answer && r.outcome == Outcome::found && r.code == answer->code) continue;
    if (answer || r.outcome != Outcome::found) decided = false;
    if (answer) continue;
    r.step = fit.step;
    if (r.row) r.notes.push_back({NoteKind::spelling, {*r.row}});
    answer = std::move(r);
  }
  if (fitting_towns > kMostSpelledTowns) {
    const RowIds catch_all = select(municipality, [](const AddressRow& r) { return r.town_area_no_aza.empty(); });
    candidates.insert(candidates.end(), catch_all.begin(), catch_all.end());
    decided = false;
  }
  if (!answer || decided) return answer;
  return several(answer->step, in_table_order(std::move(candidates)));
}

}  // namespace tavoru::engine
