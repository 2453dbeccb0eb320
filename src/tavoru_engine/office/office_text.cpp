#include "tavoru_engine/office/office_text.h"

#include <bitset>
#include <deque>

#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// Abbreviated legal forms and what they stand for, written out between spaces
// (removed afterwards) so that (株)山田 and 山田(株) meet 株式会社山田 and 山田株式会社.
struct LegalForm {
  const char* pattern;
  const char* full_form;
};
constexpr LegalForm kLegalForms[] = {
    {"\\(株\\)|(^| )株\\)|(^| )カ\\)|㈱", " 株式会社 "},
    {"\\(有\\)|(^| )有\\)|㈲", " 有限会社 "},
    {"\\(独\\)|(^| )独\\)", " 独立行政法人 "},
    {"\\(財\\)|(^| )財\\)", " 財団法人 "},
    {"\\(学\\)|(^| )学\\)", " 学校法人 "},
    {"\\(医\\)|(^| )医\\)", " 医療法人 "},
    {"\\(社\\)|(^| )社\\)", " 社団法人 "},
    {"\\(宗\\)|(^| )宗\\)", " 宗教法人 "},
};

// Characters that carry no part of an office's name: brackets, punctuation, dashes, the middle dot.
constexpr std::u32string_view kRemovedFromOfficeName =
    U"(){}[]\\.-<>:;/,_~「」『』【】〈〉《》〔〕、。－―～・";

// The removal set as one bit per character of the Basic Multilingual Plane,
// where all of them lie: one read per character of every name.
bool is_removed_from_office_name(char32_t cp) {
  static const std::bitset<0x10000> removed = [] {
    std::bitset<0x10000> bits;
    for (const char32_t c : kRemovedFromOfficeName) bits.set(c);
    return bits;
  }();
  return cp < removed.size() && removed[cp];
}

// Words an office address is compared without.
constexpr std::string_view kRemovedFromOfficeAddress[] = {"の", "町"};

struct CompiledLegalForm {
  explicit CompiledLegalForm(const LegalForm& form) : pattern(form.pattern), full_form(form.full_form) {}
  Regex pattern;
  std::string_view full_form;
};

// The table's patterns, compiled at first use (a Regex neither copies nor moves).
const std::deque<CompiledLegalForm>& legal_forms() {
  static const std::deque<CompiledLegalForm> forms = [] {
    std::deque<CompiledLegalForm> out;
    for (const LegalForm& form : kLegalForms) out.emplace_back(form);
    return out;
  }();
  return forms;
}

}  // namespace

std::string normalize_office_name(std::string_view office_name) {
  std::string value = unicode::nfkc(office_name);
  // Every pattern needs a closing bracket or an enclosed sign.
  if (value.find(')') != std::string::npos || value.find("㈱") != std::string::npos ||
      value.find("㈲") != std::string::npos) {
    for (const CompiledLegalForm& form : legal_forms()) value = form.pattern.replace_all(value, form.full_form);
  }
  std::string kept;
  kept.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    char32_t cp = utf8::next(value, i);
    if (is_removed_from_office_name(cp) || unicode::is_white_space(cp)) continue;
    // In names the small ヶ and ヵ are read as katakana, not as the が of place names.
    if (cp == U'ヶ') cp = U'ケ';
    if (cp == U'ヵ') cp = U'カ';
    utf8::append(kept, cp);
  }
  return fold_old_kanji(kept);
}

std::string normalize_office_address(std::string_view address) {
  std::string value = remove_aza(normalize_address(address));
  for (const std::string_view word : kRemovedFromOfficeAddress) utf8::replace_all(value, word, "");
  return value;
}

}  // namespace tavoru::engine
