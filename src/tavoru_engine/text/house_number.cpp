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

}  // namespace

HouseNumberRemover::HouseNumberRemover() = default;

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
  // Every pattern below needs a digit or 丁目.
  if (!chome && !has_digit(address)) return address.size();
  const bool ku = has_numbered(address, "区");
  const bool jyo = has_numbered(address, "条");
  const bool sen = has_numbered(address, "線");

  // The first row that applies picks the pattern, and the result is the text
  // its groups cover; a pattern that fails leaves the text whole.
  const Regex* pattern = nullptr;
  int last_group = 0;
  if (ku && jyo) {
    pattern = &ku_jyo_, last_group = 3;
  } else if (ku && chome && leave_chome) {
    pattern = &ku_chome_, last_group = 3;
  } else if (jyo && chome && leave_chome) {
    pattern = &jyo_chome_, last_group = 3;
  } else if (chome && leave_chome) {
    pattern = &leave_chome_, last_group = 2;
  } else if (ku) {
    pattern = &ku_number_, last_group = 2;
  } else if (jyo) {
    pattern = &jyo_number_, last_group = 2;
  } else if (sen) {
    pattern = &sen_number_, last_group = 2;
  } else {
    return kept_before_first_number(address);
  }
  Match m;
  if (!pattern->search(address, &m)) return address.size();
  // The groups follow one another from the start of the text.
  return m.end(last_group);
}

}  // namespace tavoru::engine
