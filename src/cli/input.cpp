#include "cli/input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "app/csv_file.h"
#include "app/delimited_text.h"
#include "app/working_file.h"
#include "tavoru_engine/atomic_file.h"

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

// The header line of text that parse_csv_text has accepted. It is read here
// because a text without data rows parses to the list with no columns.
Header header_of(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  app::DelimitedReader reader(text, ',');
  Header header;
  while (reader.next(header.names) == app::DelimitedReader::Status::kRecord && reader.was_blank()) {
  }
  header.line = reader.line();
  return header;
}

// Unknown columns would be dropped from the result, so they are refused.
std::string check_header(const Header& header, app::SearchType search_type) {
  const std::vector<std::string_view> known = {app::kRowColumn, app::kZipcodeColumn, app::kAddressColumn,
                                               app::kNameColumn};
  for (const auto& name : header.names) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      return "unknown column \"" + name + "\" in the header (the columns are row, zipcode, address, name)";
    }
  }
  auto has = [&](std::string_view name) {
    return std::find(header.names.begin(), header.names.end(), name) != header.names.end();
  };
  if (search_type == app::SearchType::kToZipcode && !has(app::kAddressColumn) && !has(app::kNameColumn)) {
    return "--to-zipcode needs an \"address\" or \"name\" column, and the header has neither";
  }
  if (search_type == app::SearchType::kToAddress && !has(app::kZipcodeColumn)) {
    return "--to-address needs a \"zipcode\" column, and the header has none";
  }
  return "";
}

// A Shift JIS export fails on a character code page 932 cannot hold; finding
// it before the search saves a search whose result could not be written.
std::string check_cp932(const AddressList& list) {
  const AddressList table = app::export_table(list);
  if (app::csv_file_bytes(table, "cp932", false, false)) return "";
  for (std::size_t r = 0; r < list.row_count(); ++r) {
    std::vector<std::pair<std::string, app::TextColumn>> cells;
    for (const auto& [name, column] : table.text_columns()) {
      cells.emplace_back(name, app::make_column({(*column)[r]}));
    }
    std::string detail;
    if (!app::csv_file_bytes(AddressList::from_columns(nullptr, std::move(cells)), "cp932", false, false, &detail)) {
      return "row " + std::to_string(list.rows()[r]) + ": " + detail + "; export with --encoding utf-8 or utf-8-bom";
    }
  }
  return "";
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
  if (!from_stdin && !tavoru::read_whole_file(options.input, text, &error)) {
    input.error = error;  // names the file already
    return input;
  }
  app::CsvParse parsed = app::parse_csv_text(text);
  if (!parsed.list) return fail(parsed.error);
  const Header header = header_of(text);
  if (const std::string why = check_header(header, options.search.direction); !why.empty()) {
    return fail("line " + std::to_string(header.line) + ": " + why);
  }
  if (options.export_form && options.file_type == app::FileType::kCsvShiftJis) {
    if (const std::string why = check_cp932(*parsed.list); !why.empty()) return fail(why);
  }
  input.list = std::move(parsed.list);
  return input;
}

}  // namespace tavoru::cli
