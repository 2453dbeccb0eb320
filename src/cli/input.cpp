#include "cli/input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "app/files/csv_file.h"
#include "app/list/delimited_text.h"
#include "app/files/list_file.h"
#include "app/files/text_encoding.h"
#include "app/files/working_file.h"
#include "cli/output.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::cli {

namespace {

using app::AddressList;

bool read_standard_input(std::string& text, std::string& error) {
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read: ") + std::strerror(errno);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

struct Header {
  std::vector<std::string> names;
  std::size_t line = 1;
};

// The first line of the decoded text that is not blank. It tells the address
// list's own form from a user's table, and it is read here because a text
// without data rows parses to the list with no columns.
Header header_of(std::string_view text) {
  app::DelimitedReader reader(text, ',');
  Header header;
  while (reader.next(header.names) == app::DelimitedReader::Status::kRecord && reader.was_blank()) {
  }
  header.line = reader.line();
  return header;
}

// The columns the search needs, in the address list's own form.
std::string check_header(const Header& header, app::SearchType search_type) {
  auto has = [&](std::string_view name) {
    return std::find(header.names.begin(), header.names.end(), name) != header.names.end();
  };
  if (search_type == app::SearchType::kToZipcode && !has(app::kAddressColumn) && !has(app::kNameColumn)) {
    return "--to-zipcode needs an \"address\" or \"name\" column, and the header has neither";
  }
  if (search_type == app::SearchType::kToAddress && !has(app::kZipcodeColumn)) {
    return "--to-address needs a \"zipcode\" column, and the header has none";
  }
  if ((search_type == app::SearchType::kSplit || search_type == app::SearchType::kNormalize) &&
      !has(app::kAddressColumn)) {
    return std::string(search_type == app::SearchType::kSplit ? "--split" : "--normalize") +
           " needs an \"address\" column, and the header has none";
  }
  if (search_type == app::SearchType::kCheck &&
      (!has(app::kZipcodeColumn) || (!has(app::kAddressColumn) && !has(app::kNameColumn)))) {
    return "--check needs a \"zipcode\" column and an \"address\" or \"name\" column";
  }
  return "";
}

// A Shift JIS output fails on a character code page 932 cannot hold; finding
// it before the search saves a search whose result could not be written.
std::string check_cp932(const Input& input, const Options& options) {
  const std::string advice =
      std::string("; ") + (options.export_form ? "export" : "write") + " with --encoding utf-8 or utf-8-bom";
  std::string detail;
  if (input.table && !options.export_form) {
    if (app::encode_text(app::user_table_text(*input.table), app::FileType::kCsvShiftJis)) return "";
    app::UserTable row;
    for (std::size_t r = 0; r < input.table->rows.size(); ++r) {
      row.rows = {input.table->rows[r]};
      if (!app::encode_text(app::user_table_text(row), app::FileType::kCsvShiftJis, &detail)) {
        return "row " + std::to_string(r + 1) + ": " + detail + advice;
      }
    }
    return "";
  }
  const AddressList& list = *input.list;
  const AddressList table = app::export_table(list);
  if (app::csv_file_bytes(table, "cp932", false, false)) return "";
  for (std::size_t r = 0; r < list.row_count(); ++r) {
    std::vector<std::pair<std::string, app::TextColumn>> cells;
    for (const auto& [name, column] : table.text_columns()) {
      cells.emplace_back(name, app::make_column({(*column)[r]}));
    }
    if (!app::csv_file_bytes(AddressList::from_columns(nullptr, std::move(cells)), "cp932", false, false,
                             &detail)) {
      return "row " + std::to_string(list.rows()[r]) + ": " + detail + advice;
    }
  }
  return "";
}

// A NUL byte ends the text where it reaches C code (ICU, PCRE2): the cell would
// be looked up cut short and silently get another answer.
std::string check_nul_bytes(const AddressList& list) {
  const auto& columns = list.text_columns();
  for (std::size_t r = 0; r < list.row_count(); ++r) {
    for (const auto& [name, column] : columns) {
      if ((*column)[r].find('\0') != std::string::npos) {
        return "row " + std::to_string(list.rows()[r]) + ": the " + name + " cell holds a NUL byte";
      }
    }
  }
  return "";
}

// The address list's own form: read as the desktop application reads its working file.
std::string read_address_list(std::string_view text, const Options& options, Input& input) {
  app::CsvParse parsed = app::parse_csv_text(text);
  if (!parsed.list) return parsed.error;
  const Header header = header_of(text);
  if (const std::string why = check_header(header, options.search.direction); !why.empty()) {
    return "line " + std::to_string(header.line) + ": " + why;
  }
  input.list = std::move(parsed.list);
  return "";
}

// The columns of a user's table found, the list made of them.
std::string use_table(app::UserTable table, const Options& options, Input& input) {
  const auto found = app::find_table_columns(table, options.columns, options.search.direction);
  if (!found.columns) return found.error;
  input.columns = *found.columns;
  input.list = app::list_of(table, input.columns);
  input.table = std::move(table);
  return "";
}

// Any other file.
std::string read_user_table(std::string_view text, const Options& options, Input& input) {
  app::UserTableParse parsed = app::parse_user_table(text, !options.no_header);
  if (!parsed.table) return parsed.error;
  return use_table(std::move(*parsed.table), options, input);
}

// A workbook's sheet, searched in place like a user's CSV file.
std::string read_workbook(std::string_view bytes, const Options& options, Input& input) {
  app::ListFileRead read = app::read_list_file(bytes, {options.input_encoding, !options.no_header, options.sheet},
                                               options.input);
  if (!read.file) return read.error;
  app::ListFile& file = *read.file;
  const auto found = app::find_table_columns(file.table, options.columns, options.search.direction);
  if (found.columns && found.columns->zipcode) app::restore_postal_codes(file, *found.columns->zipcode);
  input.file_type = file.file_type;
  input.workbook = std::move(file.workbook);
  input.sheet = file.sheet;
  return use_table(std::move(file.table), options, input);
}

bool is_workbook_input(std::string_view bytes, const Options& options) {
  // A workbook's name on bytes that are not one gets the workbook's message, not a CSV misreading.
  return app::file_format(bytes) != app::FileFormat::kText || !options.sheet.empty() ||
         app::is_workbook_path(options.input);
}

}  // namespace

Input read_input(const Options& options) {
  const bool from_stdin = options.input == kStandardStream;
  const std::string source = from_stdin ? "standard input" : options.input;
  Input input;
  auto fail = [&](const std::string& what) {
    input.error = source + ": " + what;
    return input;
  };

  std::string text;
  std::string error;
  if (from_stdin && !read_standard_input(text, error)) return fail(error);
  if (!from_stdin && !tavoru::engine::read_whole_file(options.input, text, &error)) {
    input.error = error;  // names the file already
    return input;
  }
  std::string why;
  if (is_workbook_input(text, options)) {
    why = read_workbook(text, options, input);
  } else {
    app::DecodedText decoded = app::decode_text(text, options.input_encoding);
    if (!decoded.text) return fail(decoded.error);
    input.file_type = decoded.file_type;
    const bool own_form =
        !options.no_header && !options.columns.any() && app::is_address_list_header(header_of(*decoded.text).names);
    why = own_form ? read_address_list(*decoded.text, options, input) : read_user_table(*decoded.text, options, input);
  }
  if (why.empty()) why = check_nul_bytes(*input.list);
  if (!why.empty()) {
    input.list.reset();
    return fail(why);
  }
  if (output_file_type(options, input) == app::FileType::kCsvShiftJis &&
      input.file_type != app::FileType::kCsvShiftJis) {
    if (const std::string cp932_why = check_cp932(input, options); !cp932_why.empty()) {
      input.list.reset();
      return fail(cp932_why);
    }
  }
  return input;
}

}  // namespace tavoru::cli
