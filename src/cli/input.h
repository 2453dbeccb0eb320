#pragma once
// The list to search: read from a CSV file, a workbook or standard input and checked
// before anything else happens.
#include <optional>
#include <string>

#include "app/list/address_list.h"
#include "app/enums.h"
#include "app/list/table_columns.h"
#include "app/list/user_table.h"
#include "app/files/workbook.h"
#include "cli/options.h"

namespace tavoru::cli {

struct Input {
  std::optional<app::AddressList> list;  // absent when unusable
  // A file other than the address list's own form: the search reads list
  // from these columns of table and writes its result back into them.
  std::optional<app::UserTable> table;
  app::TableColumns columns;
  // A workbook's sheets, when the input was one; table is its sheet number sheet.
  std::optional<app::Workbook> workbook;
  std::size_t sheet = 0;
  app::FileType file_type = app::FileType::kCsvUtf8;  // the encoding the input was read in
  std::string error;  // one line naming the file and, where it helps, the line
};

// Reads options.input ("-": standard input) and checks that it can serve the
// search and the output that options ask for.
Input read_input(const Options& options);

}  // namespace tavoru::cli
