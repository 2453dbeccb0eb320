#pragma once
// A list file as a person has it, a CSV file or one sheet of a workbook, read
// into a table of texts and written back in its own shape: the same encoding,
// or the same workbook with its other sheets. The command line and the
// desktop application both open and save lists through here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/enums.h"
#include "app/list/table_columns.h"
#include "app/files/text_encoding.h"
#include "app/list/user_table.h"
#include "app/files/workbook.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

struct ListFileOptions {
  InputEncoding encoding = InputEncoding::kDetect;  // a CSV file's
  bool has_header = true;
  std::string sheet;  // a workbook's sheet to read; empty: the first
};

struct ListFile {
  UserTable table;                     // the CSV file's, or the sheet's cells (first row the header)
  FileType file_type = FileType::kCsvUtf8;  // a CSV file's encoding
  std::optional<Workbook> workbook;    // a workbook's sheets; the read sheet's cells are in table
  std::size_t sheet = 0;               // which of workbook's sheets table came from
};

struct ListFileRead {
  std::optional<ListFile> file;  // absent when the bytes cannot be read
  std::string error;             // one line saying why
};

// The bytes of a CSV file or a workbook, told apart by their first bytes;
// file_name, when given, lets a workbook's name (.xls, .xlsx) on bytes
// that are not one be refused rather than read as CSV.
ListFileRead read_list_file(std::string_view bytes, const ListFileOptions& options, std::string_view file_name = "");

// A workbook's postal codes typed as numbers lose their leading zeros
// (0600001 becomes 600001): column's number cells of one to six digits get
// them back. Nothing changes in a CSV file's table.
void restore_postal_codes(ListFile& file, std::size_t column);

// Writes table (file's table with results filled in) to path in file's
// shape: a workbook with the read sheet replaced by table, the other sheets
// as they were read, the cells of text_columns written as text (so codes
// keep their leading zeros); or CSV in file_type. Logged as the other files
// are. The empty text when written, else why not.
std::string write_list_file(const ListFile& file, UserTable table, const std::vector<std::size_t>& text_columns,
                            const std::string& path, const tavoru::engine::Logger& logger);

// Writes workbook to path with its sheet number sheet replaced by table, as
// write_list_file does.
std::string write_workbook_table(const Workbook& workbook, std::size_t sheet, UserTable table,
                                 const std::vector<std::size_t>& text_columns, const std::string& path,
                                 const tavoru::engine::Logger& logger);

// The columns of the table a search in direction fills that the table had
// already (a column it adds is new, and text anyway).
std::vector<std::size_t> result_columns(const TableColumns& columns, SearchType direction);

// Whether path names a CSV file (.csv) or a workbook (.xlsx, .xlsm, .xls) by its extension, in any case.
bool is_csv_path(std::string_view path);
bool is_workbook_path(std::string_view path);

}  // namespace tavoru::app
