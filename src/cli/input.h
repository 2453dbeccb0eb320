#pragma once
// The list to search: read from a CSV file or standard input and checked
// before anything else happens.
#include <optional>
#include <string>

#include "app/address_list.h"
#include "app/enums.h"
#include "app/table_columns.h"
#include "app/user_table.h"
#include "cli/options.h"

namespace tavoru::cli {

struct Input {
  std::optional<app::AddressList> list;  // absent when unusable
  // A file other than the address list's own form: the search reads list
  // from these columns of table and writes its result back into them.
  std::optional<app::UserTable> table;
  app::TableColumns columns;
  app::FileType file_type = app::FileType::kCsvUtf8;  // the encoding the input was read in
  std::string error;  // one line naming the file and, where it helps, the line
};

// Reads options.input ("-": standard input) and checks that it can serve the
// search and the output that options ask for.
Input read_input(const Options& options);

}  // namespace tavoru::cli
