#pragma once
// Where the result goes: a file (written whole, then renamed over the target)
// or standard output, in the list form or the export form.
#include <string>

#include "app/address_list.h"
#include "cli/options.h"
#include "tavoru_engine/logging.h"

namespace tavoru::cli {

// Checked before the search, so that a search is not lost to an output that
// cannot be written: the folder of options.output exists and is writable.
// The empty text when fine, else why not.
std::string check_output(const Options& options);

// Writes the result. The empty text on success, else why it failed.
std::string write_output(const app::AddressList& result, const Options& options, const tavoru::Logger& logger);

}  // namespace tavoru::cli
