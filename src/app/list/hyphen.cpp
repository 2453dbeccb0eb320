/*
 * Rewrites the zipcode column of a list by passing each code through with_hyphen or
 * without_hyphen. Both helpers work on decoded code points paired with their byte offsets. A
 * multi-byte digit therefore counts as one character, and the code is cut only at character
 * boundaries.
 */
#include "app/list/hyphen.h"

#include <vector>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

struct CodePoint {
  char32_t value;
  std::size_t offset;  // of its first byte
};

std::vector<CodePoint> code_points(std::string_view text) {
  std::vector<CodePoint> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t cp = tavoru::engine::utf8::next(text, i);
    out.push_back({cp, start});
  }
  return out;
}

bool all_digits(const std::vector<CodePoint>& cps, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    if (!tavoru::engine::unicode::is_decimal_digit(cps[k].value)) return false;
  }
  return true;
}

// 1234567 → 123-4567; anything else unchanged.
std::string with_hyphen(const std::string& code) {
  const auto cps = code_points(code);
  if (cps.size() != 7 || !all_digits(cps, 0, 7)) return code;
  // The hyphen goes before the fourth code point. For １２３４５６７ written with three-byte full-width
  // digits, that offset is 9.
  return code.substr(0, cps[3].offset) + "-" + code.substr(cps[3].offset);
}

// Three digits, one or more non-digits, four digits → the seven digits; anything else unchanged.
std::string without_hyphen(const std::string& code) {
  const auto cps = code_points(code);
  // Fewer than eight code points cannot hold three digits, a separator and four digits. 123-4567
  // passes, because its middle code point is the hyphen. 〒100-0001 fails on its first code point.
  if (cps.size() < 8 || !all_digits(cps, 0, 3) || !all_digits(cps, cps.size() - 4, cps.size())) return code;
  for (std::size_t k = 3; k < cps.size() - 4; ++k) {
    if (tavoru::engine::unicode::is_decimal_digit(cps[k].value)) return code;
  }
  return code.substr(0, cps[3].offset) + code.substr(cps[cps.size() - 4].offset);
}

}  // namespace

AddressList insert_or_remove_hyphen(const AddressList& list, bool insert, const tavoru::engine::Logger& logger) {
  const auto start = tavoru::engine::Clock::now();
  // Without a zipcode column nothing is converted and nothing is logged.
  if (!list.has(kZipcodeColumn)) return list;
  const auto& codes = list.column(kZipcodeColumn);
  std::vector<std::string> converted;
  converted.reserve(codes.size());
  for (const auto& code : codes) converted.push_back(insert ? with_hyphen(code) : without_hyphen(code));
  AddressList result = list.with_column(std::string(kZipcodeColumn), make_column(std::move(converted)));
  tavoru::engine::log_finish(logger,
                     insert ? "すべての郵便番号にハイフンを入れました。" : "すべての郵便番号からハイフンを削除しました。",
                     start);
  return result;
}

}  // namespace tavoru::app
