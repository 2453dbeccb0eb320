// Normalisation of address text. Every step first checks whether the text holds
// what the step looks for: most texts need only the character pass, and the
// dataset build runs these functions several hundred thousand times per search.
#include "tavoru_engine/text/normalize.h"

#include <algorithm>
#include <deque>
#include <cctype>
#include <string>

#include "tavoru_engine/text/kanji_map.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// ---- Rule tables ---------------------------------------------------------------

struct Replacement {
  std::string_view from;
  std::string_view to;
};

// Kana spellings of place names as the records write them, in the order applied.
constexpr Replacement kKanaSpellings[] = {
    {"通り", "通"}, {"下リ", "下り"}, {"上リ", "上り"}, {"登リ", "登り"}, {"渡ル", "渡る"},
};

// The street-junction forms of Kyoto-city addresses, in the order applied.
constexpr Replacement kKyotoJunctionForms[] = {
    {"上ル", "上る"}, {"下ル", "下る"}, {"上がる", "上る"}, {"下がる", "下る"}, {"入る", "入"}, {"入ル", "入"},
};

// The 字 markers, longest first so that 大字 and 小字 go whole.
constexpr std::string_view kAzaMarkers[] = {"大字", "小字", "字"};

// The characters people write between a block number and a lot number: の, ノ
// and the dash- and bar-like characters, as ranges of code points.
constexpr std::pair<char32_t, char32_t> kBlockNumberJoiners[] = {
    {U'の', U'の'},       {U'ノ', U'ノ'},       {0x5F, 0x5F},     {0xAF, 0xAF},     {0x2C9, 0x2C9},
    {0x2CD, 0x2CD},     {0x2D7, 0x2D7},     {0x305, 0x305},   {0x320, 0x320},   {0x332, 0x332},
    {0x335, 0x336},     {0x35E, 0x35F},     {0xC7C, 0xC7C},   {0x1173, 0x1173}, {0x2010, 0x2015},
    {0x203E, 0x203E},   {0x207B, 0x207B},   {0x208B, 0x208B}, {0x2212, 0x2212}, {0x23AF, 0x23AF},
    {0x23BA, 0x23BD},   {0x2500, 0x2501},   {0x268A, 0x268A}, {0x2E3A, 0x2E3B}, {0x2F00, 0x2F00},
    {0x30FC, 0x30FC},   {0x3127, 0x3127},   {0x3161, 0x3161}, {0x3192, 0x3192}, {0x4E00, 0x4E00},
    {0xA8FB, 0xA8FB},   {0xFE58, 0xFE58},   {0xFF0D, 0xFF0D}, {0xFF3F, 0xFF3F}, {0xFF70, 0xFF70},
    {0xFFDA, 0xFFDA},   {0xFFE3, 0xFFE3},
};

bool is_block_number_joiner(char32_t cp) {
  return std::any_of(std::begin(kBlockNumberJoiners), std::end(kBlockNumberJoiners),
                     [cp](const auto& range) { return cp >= range.first && cp <= range.second; });
}

// Characters town names are written with either way; each pair's first form folds to its second.
constexpr std::pair<char32_t, char32_t> kTownVariants[] = {
    {U'髙', U'高'}, {U'嶋', U'島'}, {U'嶌', U'島'}, {U'﨑', U'崎'}, {U'嵜', U'崎'}, {U'莵', U'菟'},
    {U'篭', U'籠'}, {U'舘', U'館'}, {U'峯', U'峰'}, {U'冨', U'富'}, {U'曽', U'曾'}, {U'桧', U'檜'},
    {U'渕', U'淵'}, {U'槇', U'槙'}, {U'邊', U'辺'}, {U'澤', U'沢'}, {U'皷', U'鼓'}, {U'梼', U'檮'},
};

template <std::size_t N>
void replace_each(std::string& text, const Replacement (&table)[N]) {
  for (const Replacement& r : table) utf8::replace_all(text, r.from, r.to);
}

// ---- Character pass --------------------------------------------------------

enum class Fold {
  kanji,      // old kanji forms only
  city_name,  // also white space removed and the one-character kana spellings unified
};

// Which characters the folded text holds, so that the later steps of
// normalize_city_name and normalize_address run only where they can match.
// None of those steps brings in a character it records.
struct Seen {
  bool kana_spelling = false;  // り, リ or ル, of 通り, 下リ, 上リ, 登リ, 渡ル
  bool ke = false;
  bool ga = false;
  bool no = false;
  bool numeral = false;  // a kanji numeral digit or 十
};

void record(char32_t cp, Seen& seen) {
  switch (cp) {
    case U'り': case U'リ': case U'ル': seen.kana_spelling = true; break;
    case U'ケ': seen.ke = true; break;
    case U'ガ': seen.ga = true; break;
    case U'ノ': seen.no = true; break;
    case U'〇': case U'一': case U'二': case U'三': case U'四': case U'五':
    case U'六': case U'七': case U'八': case U'九': case U'十': seen.numeral = true; break;
    default: break;
  }
}

// One pass over the text. For normalize_city_name this merges three of its
// steps: the map's keys and values are ideographs that none of the steps in
// between looks at (區 and 條 matter only to the numeral step, which runs
// later), so folding them early gives the same text.
std::string fold_characters(std::string_view text, Fold fold, Seen* seen = nullptr) {
  const KanjiMap& map = kanji_map();
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;  // text before this is in out; unchanged characters go in runs
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(text, i);
    char32_t to = map.find(cp);
    bool dropped = false;
    if (to == 0 && fold == Fold::city_name) {
      switch (cp) {
        case U'ヶ': to = U'が'; break;
        case U'ヵ': to = U'カ'; break;
        case U'ッ': to = U'ツ'; break;
        case U'ヱ': to = U'エ'; break;
        default: dropped = unicode::is_white_space(cp);
      }
    }
    if (to != 0 || dropped) {
      out.append(text, copied, start - copied);
      if (to != 0) utf8::append(out, to);
      copied = i;
    }
    if (seen != nullptr && cp >= 0x80) record(to != 0 ? to : cp, *seen);
  }
  out.append(text, copied);
  return out;
}

// ---- Katakana ケ, ガ and ノ in place names --------------------------------------

// The letter between two characters that are not katakana letters; the start
// and the end of the text count as such neighbours, so a name that ends in ケ
// (上二ケ) reads the same alone as when a lot number follows it in an address.
// ヲ to ヶ (U+30F2 to U+30F6) lie outside the class and count as non-katakana.
#define TAVORU_NOT_KATAKANA "[^\\x{30A1}-\\x{30F1}ー]"
#define TAVORU_BETWEEN_NON_KATAKANA(letter) "(^|" TAVORU_NOT_KATAKANA ")" letter "($|" TAVORU_NOT_KATAKANA ")"

void unify_katakana_particles(std::string& text, const Seen& seen) {
  static const Regex ke(TAVORU_BETWEEN_NON_KATAKANA("ケ"));
  static const Regex ga(TAVORU_BETWEEN_NON_KATAKANA("ガ"));
  static const Regex no(TAVORU_BETWEEN_NON_KATAKANA("ノ"));
  if (seen.ke) text = ke.replace_all(text, "\\1が\\2");
  if (seen.ga) text = ga.replace_all(text, "\\1が\\2");
  if (seen.no) text = no.replace_all(text, "\\1の\\2");
}

#undef TAVORU_BETWEEN_NON_KATAKANA
#undef TAVORU_NOT_KATAKANA

// ---- Kanji numerals -----------------------------------------------------------

// The value of a kanji numeral digit, or -1.
int numeral_digit(char32_t cp) {
  switch (cp) {
    case U'〇': return 0;
    case U'一': return 1;
    case U'二': return 2;
    case U'三': return 3;
    case U'四': return 4;
    case U'五': return 5;
    case U'六': return 6;
    case U'七': return 7;
    case U'八': return 8;
    case U'九': return 9;
    default: return -1;
  }
}

// Whether cp is one of the kanji numerals a number is written with (digits, 十, 百, 千).
bool is_numeral(char32_t cp) { return numeral_digit(cp) >= 0 || cp == U'十' || cp == U'百' || cp == U'千'; }

// The value of a run of kanji numerals as ASCII digits: digit by digit
// (一八七六 → 1876) or by units (千九百七十一 → 1971, 十 → 10).
std::string kanji_number(std::string_view run) {
  long long total = 0;
  long long pending = -1;
  std::size_t i = 0;
  while (i < run.size()) {
    const char32_t cp = utf8::next(run, i);
    const long long unit = cp == U'十' ? 10 : cp == U'百' ? 100 : cp == U'千' ? 1000 : 0;
    if (unit == 0) {
      pending = std::max(pending, 0LL) * 10 + numeral_digit(cp);
    } else {
      total += (pending < 0 ? 1 : pending) * unit;
      pending = -1;
    }
  }
  return std::to_string(total + std::max(pending, 0LL));
}

// Every match of pattern in text, its group 1 (a run of kanji numerals) read as a number.
std::string convert_numeral_runs(std::string_view text, const Regex& pattern) {
  std::string out;
  std::size_t from = 0;
  Match m;
  for (std::size_t pos = 0; pattern.search(text, &m, pos); pos = m.end()) {
    out.append(text, from, m.begin(1) - from);
    out += kanji_number(m.group(1));
    from = m.end(1);
  }
  out.append(text, from);
  return out;
}

// Whether a numeral stands right after word somewhere in text.
bool has_numeral_after(std::string_view text, std::string_view word) {
  for (std::size_t pos = text.find(word); pos != std::string_view::npos; pos = text.find(word, pos + word.size())) {
    std::size_t i = pos + word.size();
    if (i < text.size() && is_numeral(utf8::next(text, i))) return true;
  }
  return false;
}

// Every rule's match ends with a numeral digit or 十 directly before the word,
// so a text without one there is left unchanged by all of them.
bool has_numeral_before(std::string_view text, std::string_view word) {
  for (std::size_t pos = text.find(word); pos != std::string_view::npos; pos = text.find(word, pos + word.size())) {
    if (pos < 3) continue;  // every numeral is three bytes long
    std::size_t i = pos - 3;
    const char32_t cp = utf8::next(text, i);
    if (i == pos && is_numeral(cp)) return true;
  }
  return false;
}

std::size_t count_occurrences(std::string_view text, std::string_view word) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(word); pos != std::string_view::npos; pos = text.find(word, pos + word.size())) ++n;
  return n;
}

std::string quote_pattern(std::string_view word) {
  std::string out;
  for (const char c : word) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80 && !std::isalnum(b)) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// What a rule's numerals become: their value (二十三 → 23, 九百二十四 → 924),
// each digit as it stands (一八七六 → 1876, 〇三 → 03), or each 十 as 10 with
// the character before it kept (新十 → 新10).
enum class NumeralReading { value, digit_by_digit, each_ten };

// What a rule needs in the text to match at all: most numerals are digit runs
// or tens, and a rule that cannot match is not searched for.
enum class NumeralUnit { none, ten, hundreds };

// One rule for numerals standing before a word. {word} in the pattern stands for the word,
// which the pattern is followed by; group 1 holds the numerals that become digits.
struct NumeralRule {
  std::string_view pattern;
  NumeralUnit needs;
  NumeralReading reading;
};

// The rules in the order they are tried; in each pass the first that matches
// applies, to every occurrence of the text it matched.
constexpr NumeralRule kNumeralRules[] = {
    // 九百二十四丁目 → 924丁目, 千九百七十一番地 → 1971番地; 百丁目 and 千丁目 stay.
    {"(?![百千]{word})(?=[一二三四五六七八九十]*[百千])((?:[一二三四五六七八九]?千)?(?:[一二三四五六七八九]?百)?"
     "(?:[一二三四五六七八九]?十)?[一二三四五六七八九]?)",
     NumeralUnit::hundreds, NumeralReading::value},
    // 二十三丁目 → 23丁目
    {"([一二三四五六七八九]十[一二三四五六七八九])", NumeralUnit::ten, NumeralReading::value},
    // 十五条 → 15条
    {"(十[一二三四五六七八九])", NumeralUnit::ten, NumeralReading::value},
    // 三丁目 → 3丁目, 一八七六番地 → 1876番地, 一〇線 → 10線
    {"([〇一二三四五六七八九]+)", NumeralUnit::none, NumeralReading::digit_by_digit},
    // 二十丁目 → 20丁目
    {"([一二三四五六七八九]十)", NumeralUnit::ten, NumeralReading::value},
    // 十丁目 → 10丁目, 十日町十丁目 → 十日町10丁目: a 十 with no digit before it
    {"((?:^|[^一二三四五六七八九])十)", NumeralUnit::ten, NumeralReading::each_ten},
};

// Each digit of a run of kanji numeral digits as an ASCII digit, zeros kept.
std::string digit_by_digit(std::string_view run) {
  std::string out;
  for (std::size_t i = 0; i < run.size();) out.push_back(static_cast<char>('0' + numeral_digit(utf8::next(run, i))));
  return out;
}

// The text with each 十 as 10.
std::string each_ten(std::string_view text) {
  std::string out(text);
  utf8::replace_all(out, "十", "10");
  return out;
}

std::string read_numerals(std::string_view numerals, NumeralReading reading) {
  switch (reading) {
    case NumeralReading::value: return kanji_number(numerals);
    case NumeralReading::digit_by_digit: return digit_by_digit(numerals);
    case NumeralReading::each_ten: return each_ten(numerals);
  }
  return std::string(numerals);
}

// The rules of kNumeralRules compiled for one word.
struct NumeralRules {
  explicit NumeralRules(std::string_view w) : word(w) {
    const std::string quoted = quote_pattern(w);
    for (const NumeralRule& rule : kNumeralRules) {
      std::string pattern(rule.pattern);
      for (std::size_t at = pattern.find("{word}"); at != std::string::npos; at = pattern.find("{word}", at)) {
        pattern.replace(at, 6, quoted);
      }
      patterns.emplace_back(pattern + quoted);
    }
  }

  std::string word;
  std::deque<Regex> patterns;  // one per row of kNumeralRules (a deque: a Regex never moves)
};

// Which units the text holds, so that a rule that needs one it lacks is skipped.
struct UnitsInText {
  explicit UnitsInText(std::string_view text)
      : ten(contains(text, "十")), hundreds(contains(text, "百") || contains(text, "千")) {}
  bool allow(NumeralUnit needs) const {
    return needs == NumeralUnit::none || (needs == NumeralUnit::ten ? ten : hundreds);
  }
  bool ten;
  bool hundreds;
};

const NumeralRules* known_numeral_rules(std::string_view word) {
  static const NumeralRules jyo("条"), ku("区"), chome("丁目"), sen("線"), banchi("番地");
  for (const NumeralRules* rules : {&jyo, &ku, &chome, &sen, &banchi}) {
    if (rules->word == word) return rules;
  }
  return nullptr;
}

// n passes (n = occurrences of the word); each applies the first rule that
// matches, replacing every occurrence of its matched text.
void convert_numerals_with(std::string& text, const NumeralRules& rules, std::size_t passes) {
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const UnitsInText units(text);
    bool applied = false;
    for (std::size_t r = 0; r < std::size(kNumeralRules) && !applied; ++r) {
      const NumeralRule& rule = kNumeralRules[r];
      if (!units.allow(rule.needs)) continue;
      Match m;
      if (!rules.patterns[r].search(text, &m)) continue;
      const std::string_view numerals = m.group(1);
      const std::string matched(m.group(0));
      std::string converted(text, m.begin(), m.begin(1) - m.begin());
      converted += read_numerals(numerals, rule.reading);
      converted.append(text, m.end(1), m.end() - m.end(1));
      utf8::replace_all(text, matched, converted);
      applied = true;
    }
    if (!applied) break;  // an unchanged text stays unchanged in the remaining passes
  }
}

void convert_numerals(std::string& text, std::string_view word) {
  if (word.empty() || !has_numeral_before(text, word)) return;
  const std::size_t passes = count_occurrences(text, word);
  if (const NumeralRules* rules = known_numeral_rules(word)) {
    convert_numerals_with(text, *rules, passes);
  } else {
    convert_numerals_with(text, NumeralRules(word), passes);
  }
}

// ---- Kyoto street-junction forms ------------------------------------------------

void normalize_kyoto_in_place(std::string& text) {
  if (starts_with_kyoto(text)) replace_each(text, kKyotoJunctionForms);
}

// normalize_city_name, also telling what the folded text holds.
std::string city_name(std::string_view name, Seen& seen) {
  std::string text = fold_characters(unicode::nfkc(name), Fold::city_name, &seen);
  if (seen.kana_spelling) replace_each(text, kKanaSpellings);
  unify_katakana_particles(text, seen);
  if (seen.numeral) {
    convert_numerals(text, "条");
    convert_numerals(text, "区");
  }
  return text;
}

}  // namespace

// ---- Public functions ---------------------------------------------------------

std::string normalize_city_name(std::string_view name) {
  Seen seen;
  return city_name(name, seen);
}

std::string join_block_numbers(std::string_view text) {
  // A digit, a joiner, a digit: the joiner becomes "-". Matches do not overlap
  // (1の2の3 → 1-2の3: the 2 ends the first), as a left-to-right replacement
  // leaves them; every address goes through here, so it is plain code.
  std::string out;
  std::size_t copied = 0;  // text before this is in out
  std::size_t i = 0;
  while (i < text.size()) {
    if (!unicode::is_decimal_digit(utf8::next(text, i)) || i == text.size()) continue;
    const std::size_t joiner = i;
    std::size_t after_joiner = i;
    if (!is_block_number_joiner(utf8::next(text, after_joiner)) || after_joiner == text.size()) continue;
    std::size_t after_digit = after_joiner;
    if (!unicode::is_decimal_digit(utf8::next(text, after_digit))) continue;
    out.append(text, copied, joiner - copied);
    out.push_back('-');
    copied = after_joiner;
    i = after_digit;
  }
  if (copied == 0) return std::string(text);
  out.append(text, copied);
  return out;
}

std::string replace_banchi(std::string_view text, Banchi banchi) {
  static const Regex banchi_between("(\\d)番地(\\d)");
  static const Regex banchi_after("(\\d)番地");
  // 番地 inside a name (427番地以降), which goes even when kept.
  static const Regex banchi_inside("(\\d)番地(?!\\d|$)");
  if (!contains(text, "番地")) return std::string(text);
  if (banchi == Banchi::kept) return banchi_inside.replace_all(text, "\\1");
  return banchi_after.replace_all(banchi_between.replace_all(text, "\\1-\\2"), "\\1");
}

std::string_view without_written_postal_code_slow(std::string_view address) {
  // No address begins with a digit or 〒: most are told by their first byte (a kanji or kana's
  // lead byte), before the pattern. Full-width digits begin with the bytes EF BC.
  if (address.empty()) return address;
  const auto lead = static_cast<unsigned char>(address.front());
  const bool may_begin_code = lead < 0x80 ? utf8::is_ascii_digit(address.front()) || address.front() == ' ' ||
                                                address.front() == '\t'
                                          : address.starts_with("〒") || address.starts_with("\xEF\xBC") ||
                                                address.starts_with("\u3000");
  if (!may_begin_code) return address;
  // Three digits, a dash-like character or none, four digits; no digit after them.
  static const Regex code("^\\s*(?:〒\\s*)?\\d{3}\\s*[-‐‑‒–—―−－ー─ｰ]?\\s*\\d{4}(?!\\d)\\s*");
  Match m;
  if (!code.search(address, &m) || m.end() == address.size()) return address;
  return address.substr(m.end());
}

std::string normalize_address(std::string_view address, Banchi banchi) {
  Seen seen;
  std::string text = join_block_numbers(city_name(address, seen));
  if (contains(text, "番地")) {
    // 一八七六番地 is lot 1876 just as 三丁目 is chome 3.
    if (seen.numeral) convert_numerals(text, "番地");
    // 六百二十六番地十: the sub-number after it in kanji as well (626番地10, not 626 and 十).
    if (seen.numeral && has_numeral_after(text, "番地")) {
      static const Regex sub_number("(?<=番地)([〇一二三四五六七八九十百千]+)(?=号|-|$)");
      text = convert_numeral_runs(text, sub_number);
    }
    text = replace_banchi(text, banchi);
  }
  if (seen.numeral) {
    convert_numerals(text, "丁目");
    convert_numerals(text, "線");
  }
  normalize_kyoto_in_place(text);
  return text;
}

std::string fold_old_kanji(std::string_view text) { return fold_characters(text, Fold::kanji); }

std::string convert_kanji_numerals(std::string_view address, std::string_view word) {
  std::string text(address);
  convert_numerals(text, word);
  return text;
}

std::string fold_town_writing(std::string_view name) {
  static const Regex numerals("([〇一二三四五六七八九十百千]+)");
  std::string folded;
  folded.reserve(name.size());
  bool numeral = false;
  std::size_t i = 0;
  while (i < name.size()) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(name, i);
    const auto* v = std::find_if(std::begin(kTownVariants), std::end(kTownVariants), [cp](const auto& p) { return p.first == cp; });
    if (v != std::end(kTownVariants)) {
      utf8::append(folded, v->second);
    } else {
      folded.append(name, start, i - start);
      numeral = numeral || is_numeral(cp);
    }
  }
  // Most names hold no numeral: the regex pass is for those that do.
  return numeral ? convert_numeral_runs(folded, numerals) : folded;
}

bool has_folded_form(std::string_view text) {
  // Called on whole addresses, so read byte by byte: every folded form is a character of
  // three bytes, and a mask of their last bytes' low bits rules out most characters.
  static constexpr std::uint64_t kMask = [] {
    std::uint64_t mask = 0;
    for (const auto& p : kTownVariants) mask |= std::uint64_t{1} << ((p.first & 0x3F) & 63);
    return mask;
  }();
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (bytes == 3 && i + 2 < text.size() &&
        (kMask & (std::uint64_t{1} << (static_cast<unsigned char>(text[i + 2]) & 0x3F))) != 0) {
      const char32_t cp = (char32_t{lead} & 0x0F) << 12 | (char32_t{static_cast<unsigned char>(text[i + 1])} & 0x3F) << 6 |
                          (char32_t{static_cast<unsigned char>(text[i + 2])} & 0x3F);
      if (std::any_of(std::begin(kTownVariants), std::end(kTownVariants), [cp](const auto& p) { return p.first == cp; })) {
        return true;
      }
    }
    i += bytes;
  }
  return false;
}

bool has_town_variant(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = utf8::next(text, i);
    if (std::any_of(std::begin(kTownVariants), std::end(kTownVariants),
                    [cp](const auto& p) { return p.first == cp || p.second == cp; })) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> numeral_name_end_readings(std::string_view written) {
  const std::size_t banchi = written.find("番地");
  if (banchi == std::string_view::npos) return {};
  std::vector<std::size_t> starts;  // where each numeral of the run before 番地 begins, last first
  for (std::size_t at = banchi; at >= 3;) {
    std::size_t i = at - 3;  // every numeral is three bytes long
    const char32_t cp = utf8::next(written, i);
    if (i != at || !is_numeral(cp)) break;
    at -= 3;
    starts.push_back(at);
  }
  std::vector<std::string> out;
  for (std::size_t n = starts.size(); n-- > 1;) {
    const std::size_t name_end = starts[n - 1];
    std::string reading(written.substr(0, name_end));
    reading += kanji_number(written.substr(name_end, banchi - name_end));
    reading += written.substr(banchi);
    out.push_back(std::move(reading));
  }
  return out;
}

std::string convert_house_numerals(std::string_view rest) {
  static const Regex number("([〇一二三四五六七八九十百千]+)(?=番|号|丁目|-|\\d|$)");
  return convert_numeral_runs(rest, number);
}

std::string remove_aza(std::string_view address) {
  std::string text(address);
  if (contains(text, "字")) {
    for (const std::string_view marker : kAzaMarkers) utf8::replace_all(text, marker, "");
  }
  return text;
}

std::string remove_no(std::string_view text) {
  std::string out(text);
  utf8::replace_all(out, "の", "");
  return out;
}

bool starts_with_kyoto(std::string_view address) {
  return address.starts_with("京都府京都市") || address.starts_with("京都市");
}

std::string normalize_kyoto_junctions(std::string_view address) {
  std::string text(address);
  normalize_kyoto_in_place(text);
  return text;
}

}  // namespace tavoru::engine
