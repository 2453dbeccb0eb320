#pragma once
// Where the result goes: a file (written whole, then renamed over the target)
// or standard output, in the list form, the export form, or back into the
// user's table (a workbook's back into the workbook, unless a CSV file or
// standard output is asked for).
#include <string>

#include "app/list/address_list.h"
#include "app/files/csv_file.h"
#include "cli/input.h"
#include "cli/options.h"
#include "tavoru_engine/logging.h"

namespace tavoru::cli {

// Checked before the search, so that a search is not lost to an output that
// cannot be written: the folder of options.output (or of the file a link
// leads to) exists and is writable.
// The empty text when fine, else why not.
std::string check_output(const Options& options);

// The output's encoding: --encoding, else the input's; the list and export
// forms of a UTF-8 file are written without BOM.
app::FileType output_file_type(const Options& options, const Input& input);

// The list form of a result: the working file's form, with `row` even for a list that has no rows.
app::AddressList list_form(const app::AddressList& result);

// The bytes of the output for the result of searching input, as options ask
// for them: what write_output writes, and what is kept when it cannot.
app::CsvBytes output_bytes(const app::AddressList& result, const Input& input, const Options& options);

// Writes the result of searching input. The empty text on success, else why it failed.
std::string write_output(const app::AddressList& result, const Input& input, const Options& options,
                         const tavoru::engine::Logger& logger);

}  // namespace tavoru::cli
