#pragma once
// The forms office names and office addresses are compared in; the build
// and the office lookup both use them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

// Legal-form abbreviations written out ((株) → 株式会社), brackets, punctuation
// and white space removed, ヶ → ケ, ヵ → カ, variant characters (附 → 付,
// 髙 → 高, 﨑 → 崎) and old kanji forms replaced.
std::string normalize_office_name(std::string_view office_name);

// An office name read into the forms an office lookup compares, each in the
// form normalize_office_name gives.
struct OfficeName {
  std::string written;  // normalize_office_name
  std::string bare;     // without its legal forms and bracket notes: 学校法人 若葉学園（本部） → 若葉学園
  std::string head;     // the first word of bare (the organisation): 若葉大学 of 若葉大学 北キャンパス
  // Other names the written name stands for: bare or head with one bracket
  // note (若葉学園本部), and head with one unit of a list written after it
  // (若葉大学 文学部・理学部 → 若葉大学文学部, 若葉大学理学部).
  std::vector<std::string> alternatives;
  // Bracket notes and their units long enough to name an office on their own:
  // 若葉高等学校 of 若葉学園（若葉高等学校）; 本部 of 若葉大学（本部） is too short.
  std::vector<std::string> notes;
  // Likewise the words and units of lists outside brackets other than head,
  // and a school written straight after its corporation: 若葉大学 of 学校法人
  // 若葉学園 若葉大学 and of 若葉学園若葉大学.
  std::vector<std::string> units;
  std::uint32_t legal_forms = 0;  // one bit per kind of legal form named
};

OfficeName read_office_name(std::string_view office_name);

// The endings of a school's name, and of the name of the school corporation
// that runs it (若葉学園 for 若葉高等学校).
inline constexpr std::string_view kSchoolEnds[] = {"高等専門学校", "中等教育学校", "高等学校", "中学校", "小学校",
                                                   "専門学校",     "短期大学",     "大学",     "高校",   "幼稚園"};
inline constexpr std::string_view kOperatorEnds[] = {"学園", "学院"};

// Whether text ends with one of the words of a table.
template <std::size_t N>
bool ends_with_one_of(std::string_view text, const std::string_view (&ends)[N]) {
  for (const std::string_view end : ends) {
    if (text.ends_with(end)) return true;
  }
  return false;
}

// The kinds of legal form of two names disagree: both name one, and no kind is shared.
inline bool legal_forms_differ(std::uint32_t a, std::uint32_t b) { return a != 0 && b != 0 && (a & b) == 0; }

// normalize_address, then the 字 markers and every の and 町 removed.
std::string normalize_office_address(std::string_view address);

}  // namespace tavoru::engine
