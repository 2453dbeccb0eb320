/*
 * Decides row by row whether a search looks a row up. A check needs a non-empty code and an
 * address or a name; splitting and normalising need an address; a new search takes every row;
 * completion mode takes only rows whose result looks missing. Address and name texts are judged
 * missing after NFKC, with digits, Latin letters, the listed ASCII symbols and white space
 * removed.
 */
#include "app/search/completion.h"

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

// Characters that carry no address or name: what is left tells whether a result was acquired.
bool in_removal_set(char32_t cp) {
  if (cp < 0x80) {
    const char c = static_cast<char>(cp);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&\"'()=-~|\\@`{}[]+?;:<>/_").find(c) != std::string_view::npos ||
           tavoru::engine::unicode::is_white_space(cp);
  }
  return tavoru::engine::unicode::is_white_space(cp) || tavoru::engine::unicode::is_decimal_digit(cp);
}

bool empty_after_removal(std::string_view text) {
  const std::string normalized = tavoru::engine::unicode::nfkc(text);
  std::size_t i = 0;
  while (i < normalized.size()) {
    // utf8::next advances i one code point at a time. The first code point outside the removal set
    // marks the text as holding real content.
    if (!in_removal_set(tavoru::engine::utf8::next(normalized, i))) return false;
  }
  return true;
}

}  // namespace

bool is_zipcode_missing(std::string_view zipcode) {
  return zipcode.empty() || tavoru::engine::unicode::digits_only(zipcode).size() != 7;
}

bool is_address_or_name_missing(std::string_view address, std::string_view name) {
  return address.empty() || name.empty() || empty_after_removal(address) || empty_after_removal(name);
}

bool is_row_to_search(const AddressList& list, std::size_t position, const SearchOptions& options) {
  // A check needs a code and something to check it against; splitting and
  // normalising, an address.
  if (options.direction == SearchType::kCheck) {
    return !list.column(kZipcodeColumn)[position].empty() &&
           !(list.column(kAddressColumn)[position].empty() && list.column(kNameColumn)[position].empty());
  }
  if (options.direction == SearchType::kSplit || options.direction == SearchType::kNormalize) {
    return !list.column(kAddressColumn)[position].empty();
  }
  if (!options.completion) return true;
  // Worked: "123-4567" keeps seven digits after digits_only and counts as present; "---" has none
  // and is searched again.
  if (options.direction == SearchType::kToZipcode) return is_zipcode_missing(list.column(kZipcodeColumn)[position]);
  return is_address_or_name_missing(list.column(kAddressColumn)[position], list.column(kNameColumn)[position]);
}

std::size_t count_rows_to_search(const AddressList& list, const SearchOptions& options) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < list.row_count(); ++i) total += is_row_to_search(list, i, options);
  return total;
}

}  // namespace tavoru::app
