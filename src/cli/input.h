#pragma once
// The list to search: read from a CSV file or standard input and checked
// before anything else happens.
#include <optional>
#include <string>

#include "app/address_list.h"
#include "app/enums.h"
#include "cli/options.h"

namespace tavoru::cli {

struct Input {
  std::optional<app::AddressList> list;            // absent when unusable
  std::string error;                               // one line naming the file and, where it helps, the line
};

// Reads options.input ("-": standard input) and checks that it can serve the
// search and the output that options ask for.
Input read_input(const Options& options);

}  // namespace tavoru::cli
