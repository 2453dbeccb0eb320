#include "tavoru_engine/text/house_number.h"

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

bool has_digit(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (unicode::is_decimal_digit(utf8::next(text, i))) return true;
  }
  return false;
}

// Whether "\d+" + unit occurs: some occurrence of the unit has a digit directly before it.
bool has_numbered(std::string_view text, std::string_view unit) {
  for (std::size_t pos = text.find(unit); pos != std::string_view::npos; pos = text.find(unit, pos + unit.size())) {
    if (unicode::is_decimal_digit(utf8::last(text.substr(0, pos)))) return true;
  }
  return false;
}

// What a text holds that a cut rule may need: a numbered 区, 条 or 線, 丁目, and
// whether the chome is to be kept.
constexpr unsigned kNumberedKu = 1u << 0;
constexpr unsigned kNumberedJyo = 1u << 1;
constexpr unsigned kNumberedSen = 1u << 2;
constexpr unsigned kChome = 1u << 3;
constexpr unsigned kLeaveChome = 1u << 4;

// One way to cut: the first row whose needs the text holds picks the pattern,
// and the text up to the end of its group last_group is kept. The groups follow
// one another from the start of the text; a pattern that fails leaves it whole.
struct CutRule {
  unsigned needs;
  std::string_view pattern;
  int last_group;
};

constexpr CutRule kCutRules[] = {
    // X町1区2条3-4 → X町1区2条: a numbered 区 and the numbered 条 after it
    {kNumberedKu | kNumberedJyo, "^(\\D+)(\\d+区\\D*)(\\d+条[^\\d第]*)第?\\d.*?$", 3},
    // X町1区4丁目5 → X町1区4丁目, keeping the chome
    {kNumberedKu | kChome | kLeaveChome, "^(\\D+)(\\d+区\\D*)(\\d+丁目).*$", 3},
    // 札幌市中央区北1条西2丁目3-4 → 札幌市中央区北1条西2丁目, keeping the chome
    {kNumberedJyo | kChome | kLeaveChome, "^(\\D+)(\\d+条\\D*)(\\d+丁目).*$", 3},
    // 丸の内1丁目1-1 → 丸の内1丁目, keeping the chome
    {kChome | kLeaveChome, "^(\\D+)(\\d+丁目).*$", 2},
    // X町1区4丁目5 → X町1区
    {kNumberedKu, "^(\\D+)(\\d+区[^\\d第]*)第?\\d.*$", 2},
    // 札幌市中央区北1条西2丁目3-4 → 札幌市中央区北1条西
    {kNumberedJyo, "^(\\D+)(\\d+条[^\\d第]*)第?\\d.*$", 2},
    // X町1線6号7 → X町1線
    {kNumberedSen, "^(\\D+)(\\d+線[^\\d第]*)第?\\d.*$", 2},
};

}  // namespace

HouseNumberRemover::HouseNumberRemover() {
  for (const CutRule& rule : kCutRules) cuts_.emplace_back(rule.pattern);
}

std::size_t HouseNumberRemover::kept_before_first_number(std::string_view address) {
  if (!utf8::is_valid(address)) return address.size();
  std::size_t cut = 0;  // where the last 丁目 so far begins, past the first character
  std::size_t i = 0;
  while (i < address.size()) {
    const std::size_t at = i;
    const char32_t cp = utf8::next(address, i);
    if (cp == U'第' || unicode::is_decimal_digit(cp)) {
      std::size_t after = i;
      const bool number = cp != U'第' || (i < address.size() && unicode::is_decimal_digit(utf8::next(address, after)));
      if (number && at > 0) cut = at;
      break;
    }
    if (at > 0 && address.substr(at).starts_with("丁目")) cut = at;
  }
  if (cut == 0 || address.find('\n', cut) != std::string_view::npos) return address.size();
  return cut;
}

const HouseNumberRemover& house_number_remover() {
  static const HouseNumberRemover remover;
  return remover;
}

std::string_view HouseNumberRemover::block_chome(std::string_view text) const {
  Match m;
  if (!chome_.search(text, &m)) return {};
  return m.group(1);
}

std::string HouseNumberRemover::remove(std::string_view address, bool leave_chome) const {
  return std::string(address.substr(0, kept_length(address, leave_chome)));
}

std::size_t HouseNumberRemover::kept_length(std::string_view address, bool leave_chome) const {
  const bool chome = address.find("丁目") != std::string_view::npos;
  // Every rule needs a digit or 丁目.
  if (!chome && !has_digit(address)) return address.size();
  const unsigned holds = (has_numbered(address, "区") ? kNumberedKu : 0u) | (has_numbered(address, "条") ? kNumberedJyo : 0u) |
                         (has_numbered(address, "線") ? kNumberedSen : 0u) | (chome ? kChome : 0u) |
                         (leave_chome ? kLeaveChome : 0u);
  for (std::size_t r = 0; r < std::size(kCutRules); ++r) {
    if ((kCutRules[r].needs & holds) != kCutRules[r].needs) continue;
    Match m;
    if (!cuts_[r].search(address, &m)) return address.size();
    return m.end(kCutRules[r].last_group);
  }
  // No numbered 区, 条 or 線, and no chome kept: the common cut.
  return kept_before_first_number(address);
}

bool is_lot_letter(char32_t cp) {
  static constexpr std::u32string_view kLotLetters = U"イロハニホヘトチリヌルヲワカヨタレソツネナラムウ甲乙丙丁戊己庚";
  return kLotLetters.find(cp) != std::u32string_view::npos;
}

std::size_t lot_letter_bytes(std::string_view text, std::size_t at) {
  // Digits are the common case and no letter: no decoding for them.
  if (at >= text.size() || utf8::is_ascii_digit(text[at])) return 0;
  std::size_t after = at;
  if (!is_lot_letter(utf8::next(text, after))) return 0;
  return after < text.size() && utf8::is_ascii_digit(text[after]) ? after - at : 0;
}

}  // namespace tavoru::engine
