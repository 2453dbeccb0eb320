/*
 * Reads a list file's bytes into a ListFile and writes a filled table back in the same form.
 * read_list_file chooses the workbook or CSV path from the leading bytes, then from the name's
 * extension. A workbook read keeps the whole Workbook and the sheet index, so write_list_file can
 * rebuild that one sheet from the table with sheet_of while the other sheets are written as read.
 * A CSV read keeps the decoded encoding, so encode_text produces the same kind of bytes.
 * restore_postal_codes pairs table rows with the sheet's cell kinds by position, so it only fits a
 * table whose rows are still those read.
 */
#include "app/files/list_file.h"

#include <algorithm>
#include <filesystem>

#include "app/files/csv_file.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The sheet's cells as a table: the first row the header, every row as wide as the widest.
UserTable table_of(Sheet& sheet, bool has_header) {
  UserTable table;
  std::size_t width = 0;
  // Every row is padded to the widest: rows of 2, 5 and 3 cells all become 5 wide, with empty
  // texts added.
  for (const auto& row : sheet.cells) width = std::max(width, row.size());
  // The cells are moved out of the workbook's sheet and it is cleared, so afterwards only its
  // kinds remain there; sheet_of rebuilds the cells from the table when writing.
  auto rows = std::move(sheet.cells);
  sheet.cells.clear();
  for (auto& row : rows) row.resize(width);
  if (has_header) {
    // An empty sheet still gets a header, an empty one since width is 0, so the table counts as
    // having a header row.
    table.header = rows.empty() ? std::vector<std::string>(width) : std::move(rows.front());
    if (!rows.empty()) rows.erase(rows.begin());
  }
  table.rows = std::move(rows);
  return table;
}

ListFileRead read_workbook_file(std::string_view bytes, const ListFileOptions& options) {
  ListFileRead result;
  WorkbookRead read = read_workbook(bytes);
  if (!read.workbook) {
    result.error = std::move(read.error);
    return result;
  }
  // find_sheet writes the reason into result.error when no sheet matches, so returning here yields
  // that error with no file.
  const auto sheet = find_sheet(*read.workbook, options.sheet, result.error);
  if (!sheet) return result;
  ListFile file;
  file.table = table_of(read.workbook->sheets[*sheet], options.has_header);
  // Excel opens a CSV file without BOM as Shift JIS: one made from a workbook gets the BOM.
  file.file_type = FileType::kCsvUtf8Bom;
  // The workbook is moved in only after table_of emptied the read sheet's cells, so the table
  // holds the only copy of them.
  file.workbook = std::move(read.workbook);
  file.sheet = *sheet;
  result.file = std::move(file);
  return result;
}

ListFileRead read_csv_bytes(std::string_view bytes, const ListFileOptions& options) {
  ListFileRead result;
  // A sheet name asks for a workbook, so text bytes given one are refused rather than read as CSV.
  if (!options.sheet.empty()) {
    result.error = "--sheet " + quoted(options.sheet) + ": the file is not a workbook";
    return result;
  }
  DecodedText decoded = decode_text(bytes, options.encoding);
  if (!decoded.text) {
    result.error = std::move(decoded.error);
    return result;
  }
  UserTableParse parsed = parse_user_table(*decoded.text, options.has_header);
  if (!parsed.table) {
    result.error = std::move(parsed.error);
    return result;
  }
  // No workbook and sheet 0: write_list_file then takes the CSV path and writes in
  // decoded.file_type.
  result.file = ListFile{std::move(*parsed.table), decoded.file_type, std::nullopt, 0};
  return result;
}

// The read sheet again, its cells taken from table: kinds stay where the
// cells are the ones read, and text_columns are text.
Sheet sheet_of(const Sheet& read, UserTable table, const std::vector<std::size_t>& text_columns) {
  // Kinds are copied by position, so they only describe the right cells if the table still has the
  // rows read, in order; the header goes back first because kinds row 0 belongs to it.
  Sheet sheet;
  sheet.name = read.name;
  sheet.first_row = read.first_row;
  sheet.kinds = read.kinds;
  if (table.header) sheet.cells.push_back(std::move(*table.header));
  for (auto& row : table.rows) sheet.cells.push_back(std::move(row));
  // Text columns are forced to text in every row that lists kinds that far; a shorter kinds row
  // already makes those cells text.
  for (auto& kinds : sheet.kinds) {
    for (const std::size_t column : text_columns) {
      if (column < kinds.size()) kinds[column] = CellKind::kText;
    }
  }
  return sheet;
}

std::string extension_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot before a later slash belongs to a folder, so "dir.v2/list" has no extension; only '/'
  // counts as a separator.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return "";
  std::string extension(path.substr(dot));
  // Lowercased so "LIST.CSV" and "list.csv" both give ".csv".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::string write_workbook_table(const Workbook& workbook, std::size_t sheet, UserTable table,
                                 const std::vector<std::size_t>& text_columns, const std::string& path,
                                 const tavoru::engine::Logger& logger) {
  const auto start = tavoru::engine::Clock::now();
  const std::string source = "住所リストから Excel ファイル " + quoted(std::filesystem::path(path).filename().string());
  tavoru::engine::log_info(logger, source + " への出力を開始しました。");
  // The replaced sheet is built once; the vector points at it and at the other sheets in place,
  // keeping their order without copying them.
  const Sheet searched = sheet_of(workbook.sheets[sheet], std::move(table), text_columns);
  std::vector<const Sheet*> sheets;
  for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
    sheets.push_back(i == sheet ? &searched : &workbook.sheets[i]);
  }
  std::string why;
  // A bad_alloc while writing becomes a message, so running out of memory is logged and returned
  // like any other failure.
  try {
    why = write_workbook(sheets, path);
  } catch (const std::bad_alloc&) {
    why = "not enough memory";
  }
  if (!why.empty()) {
    // Logged as a file failure with the reason; the same reason is returned to the caller.
    tavoru::engine::log_failure(logger, source + " の出力に失敗しました。", tavoru::engine::FailureKind::file, why);
    return why;
  }
  tavoru::engine::log_info(logger, source + " への出力が完了しました。[" +
                                       tavoru::engine::timespan_to_string(tavoru::engine::seconds_since(start)) + "]");
  return "";
}

ListFileRead read_list_file(std::string_view bytes, const ListFileOptions& options, std::string_view file_name) {
  // Zip or OLE bytes go to the workbook reader whatever the name; read_workbook gives OLE bytes
  // their own message.
  if (file_format(bytes) != FileFormat::kText) return read_workbook_file(bytes, options);
  const std::string extension = extension_of(file_name);
  // Text bytes named .xls are refused with the old-workbook message instead of being parsed as
  // CSV.
  if (extension == ".xls") return {std::nullopt, std::string(kOldWorkbookError)};
  // Text bytes named .xlsx or .xlsm go to the workbook reader, so they fail as a workbook rather
  // than being read as CSV.
  if (extension == ".xlsx" || extension == ".xlsm") return read_workbook_file(bytes, options);
  return read_csv_bytes(bytes, options);
}

void restore_postal_codes(ListFile& file, std::size_t column) {
  // A CSV table carries no cell kinds, so there is nothing to tell numbers by.
  if (!file.workbook) return;
  const Sheet& sheet = file.workbook->sheets[file.sheet];
  // Kinds rows include the header, so with a header table row r is sheet row r + 1.
  const std::size_t offset = file.table.header ? 1 : 0;
  for (std::size_t r = 0; r < file.table.rows.size(); ++r) {
    const std::size_t sheet_row = r + offset;
    if (sheet_row >= sheet.kinds.size() || column >= sheet.kinds[sheet_row].size()) continue;
    if (sheet.kinds[sheet_row][column] != CellKind::kNumber) continue;
    std::string& cell = file.table.rows[r][column];
    const bool digits = std::all_of(cell.begin(), cell.end(), tavoru::engine::utf8::is_ascii_digit);
    // Only 1 to 6 ASCII digits are padded to 7: 600001 becomes 0600001 and 123 becomes 0000123,
    // while 12345678 or "60-01" stay as they are.
    if (digits && !cell.empty() && cell.size() < 7) cell.insert(0, 7 - cell.size(), '0');
  }
}

std::string write_list_file(const ListFile& file, UserTable table, const std::vector<std::size_t>& text_columns,
                            const std::string& path, const tavoru::engine::Logger& logger) {
  if (file.workbook) return write_workbook_table(*file.workbook, file.sheet, std::move(table), text_columns, path, logger);
  std::string detail;
  // The lambda defers encoding until write_csv_file calls it; an encoding failure's reason goes to
  // its error argument.
  const auto make_bytes = [&](std::string* error) { return encode_text(user_table_text(table), file.file_type, error); };
  // detail receives the reason when the write fails, and becomes the returned text.
  return write_csv_file(make_bytes, path, encoding(file.file_type), logger, &detail) ? "" : detail;
}

std::vector<std::size_t> result_columns(const TableColumns& columns, SearchType direction) {
  // A to-zipcode search fills the zipcode column, a to-address one the address and name columns;
  // only those the table already has are returned.
  std::vector<std::optional<std::size_t>> filled = {columns.zipcode};
  if (direction == SearchType::kToAddress) filled = {columns.address, columns.name};
  std::vector<std::size_t> found;
  for (const auto& column : filled) {
    if (column) found.push_back(*column);
  }
  return found;
}

bool is_csv_path(std::string_view path) { return extension_of(path) == ".csv"; }

bool is_workbook_path(std::string_view path) {
  const std::string extension = extension_of(path);
  return extension == ".xlsx" || extension == ".xlsm" || extension == ".xls";
}

}  // namespace tavoru::app
