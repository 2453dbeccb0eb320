#pragma once
// Text functions that bring addresses to one canonical form, applied alike to
// the published records and to the user's text. All are pure functions of
// their arguments and may run on any number of threads at once.
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

// NFKC, white space removed, katakana/kana spellings unified (ケ, ガ, ノ
// between non-katakana neighbours, the start and end of the text counting as
// such, become が, が, の), old kanji forms folded, kanji numerals before 条 and
// 区 converted.
std::string normalize_city_name(std::string_view name);

// How 番地 after a number is written once normalised.
enum class Banchi {
  dropped,  // 3番地5 → 3-5, 12番地 → 12: the form the records' lot numbers take
  kept,     // 3番地5 and 12番地 stay where the number part goes on or ends: a lookup
            // reads them as lots, while 3-5 may as well be 3丁目5番
};

// The address after a postal code written before it (〒100-0005 東京都…, 1000005　東京都…):
// people paste the code and the address as one cell. The text itself where none is written
// or nothing follows it.
std::string_view without_written_postal_code_slow(std::string_view address);
inline std::string_view without_written_postal_code(std::string_view address) {
  // Most addresses begin with a kanji (lead bytes E4 to E9), which no code is: told inline.
  const auto lead = address.empty() ? 0 : static_cast<unsigned char>(address.front());
  return lead >= 0xE4 && lead <= 0xE9 ? address : without_written_postal_code_slow(address);
}

// normalize_city_name, then block numbers joined with "-", 番地 forms, kanji
// numerals before 丁目/線/番地, and the Kyoto street-junction forms.
std::string normalize_address(std::string_view address, Banchi banchi = Banchi::dropped);

// Two digits joined by の, ノ or one of the dash- and bar-like characters people
// write between block numbers become joined by "-" (3の5, 3―5 → 3-5).
std::string join_block_numbers(std::string_view text);

// A number followed by 番地 and another number joined by "-", then 番地 after a
// number removed (3番地5 → 3-5, 12番地 → 12); with Banchi::kept only 番地 inside a name goes.
std::string replace_banchi(std::string_view text, Banchi banchi = Banchi::dropped);

// Every old kanji form replaced by its new form.
std::string fold_old_kanji(std::string_view text);

// Kanji numerals standing directly before word ("条", "区", "丁目", "線", "番地") as ASCII digits:
// 二十三 → 23, 十五 → 15, 一〇 → 10, 二十 → 20, a lone 十 → 10, 九百二十四 → 924; a lone 百 or 千 stays.
std::string convert_kanji_numerals(std::string_view address, std::string_view word);

// The written address read with the first characters of the kanji numerals before its first
// 番地 kept as the end of a town's name, the rest as ASCII digits, fewest kept first:
// 古豊千四十四番地 → 古豊千44番地, 新十九千三百六十番地 → 新十9360番地, 新十九1360番地. None
// when fewer than two numerals stand there.
std::vector<std::string> numeral_name_end_readings(std::string_view written);

// The kanji numbers of the text after a town's name that stand as house
// numbers (before 番, 号, 丁目, a dash, a digit or the end) as ASCII digits:
// 九十三番三十三号 → 93番33号. Applied only after the town is matched, so that
// town names such as 一番町 keep their numeral.
std::string convert_house_numerals(std::string_view rest);

// The form two writings of one town name meet in when the usual normalisation
// leaves them apart: variant characters folded (髙 → 高, 嶋 → 島, 莵 → 菟 …) and
// kanji numbers as digits (九番丁 → 9番丁). Only for telling which listed town a
// writing means, never for the text shown.
std::string fold_town_writing(std::string_view name);

// Whether text holds a character fold_town_writing folds (髙, not 高).
bool has_folded_form(std::string_view text);

// Whether text holds either form of a character fold_town_writing folds (髙 or 高 …):
// only then may it be a listed name written with the other form.
bool has_town_variant(std::string_view text);

// Removes every 大字, then 小字, then every remaining 字.
std::string remove_aza(std::string_view address);

// Every の removed: the form of a place name that some records and some
// writers leave the particle out of (丸の内, 丸内).
std::string remove_no(std::string_view text);

// True when the text begins with 京都府京都市 or 京都市.
bool starts_with_kyoto(std::string_view address);

// Kyoto-city addresses: 上ル/上がる → 上る, 下ル/下がる → 下る, 入る/入ル → 入.
std::string normalize_kyoto_junctions(std::string_view address);

}  // namespace tavoru::engine
