#pragma once
// A list the desktop application opened from a file (CSV or a workbook's
// sheet): which columns are the postal code, address and office name, the
// address list made of them, and the file's table with the list put back for
// saving in the file's own shape.
#include <optional>
#include <string>
#include <string_view>

#include "app/list/address_list.h"
#include "app/files/list_file.h"
#include "app/list/table_columns.h"

namespace tavoru::app {

// The columns as the command line finds them by header (or as chosen), for
// whichever direction the table can serve: an address or name column, else a
// postal code column.
TableColumnsResult find_list_columns(const UserTable& table, const ColumnChoices& choices = {});

// The address list of file's columns. Postal codes typed as numbers get
// their leading zeros back, and every code takes the list's form (123-4567,
// or 1234567 without insert_hyphen), as a pasted one does.
AddressList opened_list(ListFile& file, const TableColumns& columns, bool insert_hyphen);

// file's table with the list's postal code, address and office name written
// into their columns (a column the file lacks is added at the right end, the
// office name only when some row has one). list has the table's rows.
UserTable saved_table(const ListFile& file, const TableColumns& columns, const AddressList& list);

// The columns saved_table fills that the file had: written as text cells.
std::vector<std::size_t> saved_text_columns(const TableColumns& columns);

// The name suggested for saving: 顧客.xlsx → 顧客_結果.xlsx, beside it.
std::string suggested_save_path(std::string_view opened_path);

}  // namespace tavoru::app
