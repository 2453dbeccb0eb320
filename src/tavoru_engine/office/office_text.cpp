#include "tavoru_engine/office/office_text.h"

#include <algorithm>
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
// Each pattern matches only where one of its marks stands, so a name without
// them skips the pattern: most names hold none, and the patterns run per lookup.
struct LegalForm {
  const char* pattern;
  const char* full_form;
  std::string_view marks[3];
};
constexpr LegalForm kLegalForms[] = {
    {"\\(株\\)|(^| )株\\)|(^| )カ\\)|㈱", " 株式会社 ", {"株)", "カ)", "㈱"}},
    {"\\(有\\)|(^| )有\\)|㈲", " 有限会社 ", {"有)", "㈲"}},
    {"\\(独\\)|(^| )独\\)", " 独立行政法人 ", {"独)"}},
    {"\\(財\\)|(^| )財\\)", " 財団法人 ", {"財)"}},
    {"\\(学\\)|(^| )学\\)", " 学校法人 ", {"学)"}},
    {"\\(医\\)|(^| )医\\)", " 医療法人 ", {"医)"}},
    {"\\(社\\)|(^| )社\\)", " 社団法人 ", {"社)"}},
    {"\\(宗\\)|(^| )宗\\)", " 宗教法人 ", {"宗)"}},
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

// Words an office address is compared without (の between two digits joins them instead).
constexpr std::string_view kRemovedFromOfficeAddress[] = {"の", "町"};

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

void remove_word(std::string& text, std::string_view word) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
    out.append(text, copied, at - copied);
    const std::size_t end = at + word.size();
    if (at > 0 && end < text.size() && is_ascii_digit(text[at - 1]) && is_ascii_digit(text[end])) out += '-';
    copied = end;
  }
  if (copied == 0) return;
  out.append(text, copied);
  text = std::move(out);
}

struct CompiledLegalForm {
  explicit CompiledLegalForm(const LegalForm& table_row) : pattern(table_row.pattern), form(table_row) {}
  Regex pattern;
  const LegalForm& form;
  // Whether the pattern may match text: one of its marks stands in it.
  bool may_match(std::string_view text) const {
    return std::any_of(std::begin(form.marks), std::end(form.marks), [&](std::string_view mark) {
      return !mark.empty() && text.find(mark) != std::string_view::npos;
    });
  }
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

// Opening and closing brackets: what they enclose is a note on the name.
constexpr std::u32string_view kOpeningBrackets = U"([{「『【〈《〔";
constexpr std::u32string_view kClosingBrackets = U")]}」』】〉》〕";
// Characters between the units of a list (文学部・理学部).
constexpr std::u32string_view kUnitSeparators = U"・、,";

// Characters office names are written with either way; each pair's first form folds to its second.
constexpr std::pair<char32_t, char32_t> kOfficeNameVariants[] = {
    {U'ヶ', U'ケ'}, {U'ヵ', U'カ'}, {U'附', U'付'}, {U'髙', U'高'}, {U'﨑', U'崎'}, {U'嵜', U'崎'},
};

char32_t folded_name_character(char32_t cp) {
  for (const auto& [from, to] : kOfficeNameVariants) {
    if (cp == from) return to;
  }
  return cp;
}

// Legal forms as written out, each with its kind (a bit); a form that holds
// another comes before it.
struct LegalFormWord {
  std::string_view word;
  std::uint32_t kind;
};
constexpr LegalFormWord kLegalFormWords[] = {
    {"特定非営利活動法人", 1u << 0}, {"地方独立行政法人", 1u << 1}, {"独立行政法人", 1u << 1},
    {"国立研究開発法人", 1u << 2},   {"国立大学法人", 1u << 3},     {"公立大学法人", 1u << 3},
    {"一般社団法人", 1u << 4},       {"公益社団法人", 1u << 4},     {"社団法人", 1u << 4},
    {"一般財団法人", 1u << 5},       {"公益財団法人", 1u << 5},     {"財団法人", 1u << 5},
    {"社会福祉法人", 1u << 6},       {"社会医療法人", 1u << 7},     {"医療法人社団", 1u << 7},
    {"医療法人財団", 1u << 7},       {"医療法人", 1u << 7},         {"学校法人", 1u << 8},
    {"宗教法人", 1u << 9},           {"株式会社", 1u << 10},        {"有限会社", 1u << 11},
    {"合同会社", 1u << 12},          {"合資会社", 1u << 13},        {"合名会社", 1u << 14},
    {"相互会社", 1u << 15},
};

// Removes every legal form from text; the kinds it named.
std::uint32_t remove_legal_forms(std::string& text) {
  // Every form ends in 会社 or 法人 or holds 法人.
  if (text.find("会社") == std::string::npos && text.find("法人") == std::string::npos) return 0;
  std::uint32_t kinds = 0;
  for (const LegalFormWord& form : kLegalFormWords) {
    if (utf8::replace_all(text, form.word, "")) kinds |= form.kind;
  }
  return kinds;
}

// A bracket note or a unit of a list names a whole office from this many characters on.
constexpr std::size_t kShortestAlias = 4;


// The school of a word that names a school corporation and then its school
// (若葉大学 of 若葉学園若葉大学); empty for any other word.
std::string_view school_after_operator(std::string_view word) {
  if (!ends_with_one_of(word, kSchoolEnds)) return {};
  for (const std::string_view operator_end : kOperatorEnds) {
    const std::size_t at = word.find(operator_end);
    if (at != std::string_view::npos && at > 0 && at + operator_end.size() < word.size()) {
      return word.substr(at + operator_end.size());
    }
  }
  return {};
}

// A run of a name's kept characters: a new piece begins at white space (a new
// word), at a unit separator, and at every bracket.
struct Piece {
  std::string text;
  bool word_start = false;
  bool listed = false;           // a unit separator stands before or after it
  std::uint32_t note_group = 0;  // 0 outside brackets; else which bracketed note
};

std::vector<Piece> name_pieces(std::string_view value) {
  std::vector<Piece> pieces(1);
  pieces.front().word_start = true;
  std::uint32_t depth = 0, groups = 0;
  const auto start_piece = [&](bool word_start) {
    if (!pieces.back().text.empty()) pieces.emplace_back();
    pieces.back().word_start = pieces.back().word_start || word_start;
    pieces.back().note_group = depth > 0 ? groups : 0;
  };
  for (std::size_t i = 0; i < value.size();) {
    const char32_t cp = utf8::next(value, i);
    if (kOpeningBrackets.find(cp) != std::u32string_view::npos) {
      if (depth++ == 0) ++groups;
      start_piece(false);
    } else if (kClosingBrackets.find(cp) != std::u32string_view::npos) {
      if (depth > 0) --depth;
      start_piece(false);
    } else if (unicode::is_white_space(cp)) {
      start_piece(depth == 0);
    } else if (kUnitSeparators.find(cp) != std::u32string_view::npos) {
      pieces.back().listed = true;
      start_piece(false);
      pieces.back().listed = true;
    } else if (!is_removed_from_office_name(cp)) {
      utf8::append(pieces.back().text, folded_name_character(cp));
    }
  }
  return pieces;
}

}  // namespace

std::string normalize_office_name(std::string_view office_name) { return read_office_name(office_name).written; }

OfficeName read_office_name(std::string_view office_name) {
  std::string value = unicode::nfkc(office_name);
  // Every pattern needs a closing bracket or an enclosed sign.
  if (value.find(')') != std::string::npos || value.find("㈱") != std::string::npos ||
      value.find("㈲") != std::string::npos) {
    for (const CompiledLegalForm& form : legal_forms()) {
      if (form.may_match(value)) value = form.pattern.replace_all(value, form.form.full_form);
    }
  }
  OfficeName name;
  std::vector<Piece> pieces = name_pieces(fold_old_kanji(value));
  for (const Piece& piece : pieces) name.written += piece.text;
  for (Piece& piece : pieces) name.legal_forms |= remove_legal_forms(piece.text);

  // The main text: bare and its first word as head; the notes, each joined from its pieces.
  std::vector<std::string> notes;
  bool first_word = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.note_group != 0) {
      if (i == 0 || pieces[i - 1].note_group != piece.note_group) notes.emplace_back();
      notes.back() += piece.text;
      continue;
    }
    if (piece.text.empty()) continue;
    if (piece.word_start && !name.bare.empty()) first_word = false;
    name.bare += piece.text;
    if (first_word) name.head += piece.text;
  }
  const auto add = [&](std::vector<std::string>& list, std::string text) {
    if (!text.empty() && text != name.bare && std::find(list.begin(), list.end(), text) == list.end()) {
      list.push_back(std::move(text));
    }
  };
  const auto add_alias = [&](std::vector<std::string>& list, const std::string& text) {
    if (utf8::length(text) >= kShortestAlias) add(list, text);
  };
  for (const Piece& piece : pieces) {
    if (piece.text.empty()) continue;
    if (piece.note_group != 0) {
      add(name.alternatives, name.bare + piece.text);
      add(name.alternatives, name.head + piece.text);
    } else if (piece.listed && !name.head.ends_with(piece.text)) {
      add(name.alternatives, name.head + piece.text);
    }
    if (piece.note_group != 0) {
      add_alias(name.notes, piece.text);
    } else {
      if (piece.text != name.head) add_alias(name.units, piece.text);
      if (const std::string_view school = school_after_operator(piece.text); !school.empty()) {
        add_alias(name.units, std::string(school));
      }
    }
  }
  for (const std::string& note : notes) {
    add(name.alternatives, name.bare + note);
    add_alias(name.notes, note);
  }
  return name;
}

std::string normalize_office_address(std::string_view address) {
  std::string value = remove_aza(normalize_address(address));
  for (const std::string_view word : kRemovedFromOfficeAddress) remove_word(value, word);
  return value;
}

}  // namespace tavoru::engine
