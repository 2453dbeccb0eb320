/*
 * Writes a search result to the workbook it came from, to a named file, or to standard output.
 * output_bytes chooses one of three forms: the user's table filled with the results, the export
 * table, or the list form. It returns a callable that makes the bytes only when called;
 * write_output calls it directly for standard output, or hands it to write_csv_file for a file.
 * output_file_type is used by both, so the bytes and the file writer agree on the encoding.
 */
#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/files/csv_file.h"
#include "app/files/list_file.h"
#include "app/files/text_encoding.h"
#include "app/list/user_table.h"
#include "app/files/working_file.h"

namespace tavoru::cli {

namespace {

namespace fs = std::filesystem;
using app::AddressList;

// One write may take only part of the bytes, so the loop goes on with the rest. For example, with
// 10 bytes, a write of 4 leaves 6 for the next one; an interrupted write is retried.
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

AddressList list_form(const AddressList& result) {
  // drop_empty_columns also removes empty columns that --explain added, so the loop below puts
  // back, at the end, each column whose name is not among the list's own headers.
  AddressList list = app::drop_empty_columns(result);
  // Columns beyond the list's own (those of --explain) follow them, even when empty.
  const auto& own = app::get_headers();
  for (const auto& [name, values] : result.text_columns()) {
    if (std::find(own.begin(), own.end(), name) == own.end()) list = list.with_column(name, values);
  }
  if (!list.has_row()) list = list.with_rows(app::numbered_rows(list.row_count()));
  return list;
}

std::string check_output(const Options& options) {
  if (options.output == kStandardStream) return "";
  const fs::path path(options.output);
  std::error_code ec;
  // An error while checking counts as "not a folder", so the checks below still run.
  if (fs::is_directory(path, ec)) return options.output + ": is a folder";
  // A FIFO or device is written in place; a link is written through, beside the file it leads to.
  const fs::file_status status = fs::status(path, ec);
  // An existing target that is not a regular file skips the folder checks.
  if (fs::exists(status) && !fs::is_regular_file(status)) return "";
  // For a link, the folder checked is that of the file it resolves to, not that of the link.
  const fs::path written = fs::is_symlink(path, ec) ? fs::weakly_canonical(path, ec) : path;
  // A bare name such as "out.csv" is checked against the current folder.
  const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return options.output + ": the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK) != 0) {
    return options.output + ": the folder " + folder.string() + " is not writable";
  }
  return "";
}

app::FileType output_file_type(const Options& options, const Input& input) {
  if (options.file_type) return *options.file_type;
  // An explicit file type wins. Otherwise the list and export forms drop the BOM, while a filled
  // user table keeps the input's type.
  if (input.file_type == app::FileType::kCsvUtf8Bom && (!input.table || options.export_form)) {
    return app::FileType::kCsvUtf8;
  }
  return input.file_type;
}

app::CsvBytes output_bytes(const AddressList& result, const Input& input, const Options& options) {
  const app::FileType file_type = output_file_type(options, input);
  if (input.table && !options.export_form) {
    // Held by shared pointer, so a copy of the returned callable shares the filled table instead
    // of copying it.
    auto filled = std::make_shared<const app::UserTable>(
        app::filled_table(*input.table, input.columns, result, options.search.direction));
    return [filled, file_type](std::string* error) {
      return app::encode_text(app::user_table_text(*filled), file_type, error);
    };
  }
  const std::string encoding(app::encoding(file_type));
  if (options.export_form) {
    const bool bom = app::include_bom(file_type);
    return [table = app::export_table(result), encoding, bom](std::string* error) {
      // The export form has no header row and a BOM only if the file type has one.
      return app::csv_file_bytes(table, encoding, false, bom, error);
    };
  }
  return [table = list_form(result), encoding](std::string* error) {
    // The list form has a header row and never a BOM.
    return app::csv_file_bytes(table, encoding, true, false, error);
  };
}

std::string write_output(const AddressList& result, const Input& input, const Options& options,
                         const tavoru::engine::Logger& logger) {
  std::string detail;
  // Only a workbook input filled in place and written to a file not named as CSV goes back into a
  // workbook.
  if (input.workbook && input.table && !options.export_form && options.output != kStandardStream &&
      !app::is_csv_path(options.output)) {
    app::UserTable filled = app::filled_table(*input.table, input.columns, result, options.search.direction);
    const std::string why =
        app::write_workbook_table(*input.workbook, input.sheet, std::move(filled),
                                  app::result_columns(input.columns, options.search.direction), options.output, logger);
    return why.empty() ? "" : options.output + ": cannot be written: " + why;
  }
  const app::CsvBytes make_bytes = output_bytes(result, input, options);
  if (options.output != kStandardStream) {
    const std::string_view encoding = app::encoding(output_file_type(options, input));
    return app::write_csv_file(make_bytes, options.output, encoding, logger, &detail)
               ? ""
               : options.output + ": cannot be written: " + detail;
  }
  const auto bytes = make_bytes(&detail);
  // An encoding failure is reported before anything reaches standard output.
  if (!bytes) return "standard output: " + detail;
  return write_standard_output(*bytes);
}

}  // namespace tavoru::cli
