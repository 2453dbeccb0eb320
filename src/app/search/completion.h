#pragma once
// Which rows a search looks up: every row in a new search (for a check, every
// row with a code and an address or office name); in completion mode
// only the rows whose result is missing.
#include <cstddef>
#include <string_view>

#include "app/list/address_list.h"
#include "app/search/search_options.h"

namespace tavoru::app {

// A postal code is missing unless it holds seven digits (after NFKC): empty,
// "---", "***" and "12345" are missing.
bool is_zipcode_missing(std::string_view zipcode);

// An address or office name is missing when either is empty, or holds nothing
// but digits, Latin letters, symbols and spaces (such as "---").
bool is_address_or_name_missing(std::string_view address, std::string_view name);

// Whether the search looks up the row at position of list (which holds every data column).
bool is_row_to_search(const AddressList& list, std::size_t position, const SearchOptions& options);

// How many rows of list the search looks up.
std::size_t count_rows_to_search(const AddressList& list, const SearchOptions& options);

}  // namespace tavoru::app
