#pragma once
// Which columns of a user's table hold the postal code, the address and the
// office name, and how a search result goes back into the table.
#include <optional>
#include <string>
#include <vector>

#include "app/list/address_list.h"
#include "app/enums.h"
#include "app/list/user_table.h"

namespace tavoru::app {

// The user's choice for each column: a header text or a 1-based column
// number; empty when not chosen.
struct ColumnChoices {
  std::string zipcode;
  std::string address;
  std::string name;
  // An address spread over columns: their header texts or numbers, in the
  // order they are joined, separated by commas.
  std::string address_parts;
  bool operator==(const ColumnChoices&) const = default;
  bool any() const { return !zipcode.empty() || !address.empty() || !name.empty() || !address_parts.empty(); }
};

// 0-based columns of the table; absent when the table has none.
struct TableColumns {
  std::optional<std::size_t> zipcode;
  std::optional<std::size_t> address;
  std::optional<std::size_t> name;
  // An address spread over columns (都道府県, 市区町村, 町名, 番地, 建物), in
  // the order they are joined; used when address is absent.
  std::vector<std::size_t> address_parts;
};

struct TableColumnsResult {
  std::optional<TableColumns> columns;  // absent when the choice is unclear or impossible
  std::string error;                    // why, naming the option that settles it
};

// The columns chosen, and for the others the one header text that names them:
// zipcode/郵便番号/〒, address/住所/所在地, name/事業所名/会社名/名称. Checks that
// the columns can serve a search in direction. Without an address column,
// columns headed as the parts of an address (都道府県, 市区町村, 町名, 番地,
// 建物 and their usual variants), or those chosen as its parts, make it.
TableColumnsResult find_table_columns(const UserTable& table, const ColumnChoices& choices, SearchType direction);

// True when every header text is one of row, zipcode, address, name: the
// address list's own form.
bool is_address_list_header(const std::vector<std::string>& header);

// The address list of the table's zipcode, address and name columns, rows
// numbered from 1; an address spread over columns is joined (see join_address_parts).
AddressList list_of(const UserTable& table, const TableColumns& columns);

// The parts of an address as one text for the search: the non-empty parts
// joined by a space, so that a building's name never runs into the house
// number before it (the search reads the spaces as it reads them in one cell).
std::string join_address_parts(const std::vector<std::string>& parts);

// The table with the columns the search filled in direction taken from
// result (a list of the same rows). A filled column the table lacks is added
// at the right end, headed as the table's language suggests (郵便番号 when the
// headers are Japanese, zipcode otherwise); an office name column only when
// some row got a name. The result's other columns (a check's, an address's
// parts) go into the table's columns of the same header, or are added at the
// right end.
UserTable filled_table(UserTable table, const TableColumns& columns, const AddressList& result, SearchType direction);

}  // namespace tavoru::app
