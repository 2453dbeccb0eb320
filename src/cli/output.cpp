#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/csv_file.h"
#include "app/list_file.h"
#include "app/text_encoding.h"
#include "app/user_table.h"
#include "app/working_file.h"

namespace tavoru::cli {

namespace {

namespace fs = std::filesystem;
using app::AddressList;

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
  if (fs::is_directory(path, ec)) return options.output + ": is a folder";
  // A FIFO or device is written in place; a link is written through, beside the file it leads to.
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return "";
  const fs::path written = fs::is_symlink(path, ec) ? fs::weakly_canonical(path, ec) : path;
  const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return options.output + ": the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK) != 0) {
    return options.output + ": the folder " + folder.string() + " is not writable";
  }
  return "";
}

app::FileType output_file_type(const Options& options, const Input& input) {
  if (options.file_type) return *options.file_type;
  if (input.file_type == app::FileType::kCsvUtf8Bom && (!input.table || options.export_form)) {
    return app::FileType::kCsvUtf8;
  }
  return input.file_type;
}

std::string write_output(const AddressList& result, const Input& input, const Options& options,
                         const tavoru::engine::Logger& logger) {
  const app::FileType file_type = output_file_type(options, input);
  std::string detail;
  if (input.table && !options.export_form) {
    app::UserTable filled = app::filled_table(*input.table, input.columns, result, options.search.direction);
    if (input.workbook && options.output != kStandardStream && !app::is_csv_path(options.output)) {
      const std::string why =
          app::write_workbook_table(*input.workbook, input.sheet, std::move(filled),
                                    app::result_columns(input.columns, options.search.direction), options.output, logger);
      return why.empty() ? "" : options.output + ": cannot be written: " + why;
    }
    const auto make_bytes = [&](std::string* error) {
      return app::encode_text(app::user_table_text(filled), file_type, error);
    };
    if (options.output != kStandardStream) {
      return app::write_csv_file(make_bytes, options.output, app::encoding(file_type), logger, &detail)
                 ? ""
                 : options.output + ": cannot be written: " + detail;
    }
    const auto bytes = make_bytes(&detail);
    return bytes ? write_standard_output(*bytes) : "standard output: " + detail;
  }
  const std::string_view encoding = app::encoding(file_type);
  if (options.output != kStandardStream) {
    const bool written =
        options.export_form
            ? app::export_csv_file(result, options.output, file_type, logger, &detail)
            : app::output_csv_file(list_form(result), options.output, encoding, true, false, logger, &detail);
    return written ? "" : options.output + ": cannot be written: " + detail;
  }
  const auto bytes =
      options.export_form
          ? app::csv_file_bytes(app::export_table(result), encoding, false, app::include_bom(file_type), &detail)
          : app::csv_file_bytes(list_form(result), encoding, true, false, &detail);
  if (!bytes) return "standard output: " + detail;
  return write_standard_output(*bytes);
}

}  // namespace tavoru::cli
