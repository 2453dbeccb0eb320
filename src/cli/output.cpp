#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/csv_file.h"
#include "app/working_file.h"

namespace tavoru::cli {

namespace {

namespace fs = std::filesystem;
using app::AddressList;

// The list form: the working file's form, with `row` even for a list that has no rows.
AddressList list_form(const AddressList& result) {
  AddressList list = app::drop_empty_columns(result);
  if (!list.has_row()) list = list.with_rows(app::numbered_rows(list.row_count()));
  return list;
}

std::string write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::string("standard output: cannot write: ") + std::strerror(errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return "";
}

}  // namespace

std::string check_output(const Options& options) {
  if (options.output == kStandardStream) return "";
  const fs::path path(options.output);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return options.output + ": is a folder";
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return options.output + ": the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK) != 0) {
    return options.output + ": the folder " + folder.string() + " is not writable";
  }
  return "";
}

std::string write_output(const AddressList& result, const Options& options, const tavoru::Logger& logger) {
  std::string detail;
  if (options.output != kStandardStream) {
    const bool written =
        options.export_form
            ? app::export_csv_file(result, options.output, options.file_type, logger, &detail)
            : app::output_csv_file(list_form(result), options.output, "utf-8", true, false, logger, &detail);
    return written ? "" : options.output + ": cannot be written: " + detail;
  }
  const auto bytes = options.export_form
                         ? app::csv_file_bytes(app::export_table(result), app::encoding(options.file_type), false,
                                               app::include_bom(options.file_type), &detail)
                         : app::csv_file_bytes(list_form(result), "utf-8", true, false, &detail);
  if (!bytes) return "standard output: " + detail;
  return write_standard_output(*bytes);
}

}  // namespace tavoru::cli
