#pragma once
// Excel workbooks (.xlsx) as lists come in: every sheet's cells as texts,
// read in a stream (libzip for the archive, expat for the XML) and written
// with libxlsxwriter in its constant-memory mode. What a cell shows is kept,
// not how: formulas come back as their last computed value, dates as text,
// and formatting, column widths and charts are not kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::app {

// What a cell held, so that a number is written back as a number.
enum class CellKind : std::uint8_t { kText, kNumber, kBoolean };

struct Sheet {
  std::string name;
  std::size_t first_row = 0;  // 0-based row of cells[0]: the empty rows above the table are left out
  std::vector<std::vector<std::string>> cells;  // rows, each as wide as its last cell with a value
  std::vector<std::vector<CellKind>> kinds;     // beside cells; a cell not listed is text
};

struct Workbook {
  std::vector<Sheet> sheets;
};

// How the bytes of a list file look, told apart by their first bytes.
enum class FileFormat {
  kText,       // anything else: CSV
  kWorkbook,   // a zip archive: .xlsx
  kOleFile,    // an Excel 97-2003 workbook (.xls), or an .xlsx protected with a password
};
FileFormat file_format(std::string_view bytes);

// Why a file in the older format is not read, and what to do instead.
inline constexpr std::string_view kOldWorkbookError =
    "an Excel 97-2003 workbook (.xls) cannot be read: save it as .xlsx or CSV";

struct WorkbookRead {
  std::optional<Workbook> workbook;  // absent when the bytes cannot be read
  std::string error;                 // one line saying why and what to do
};

// Reads every sheet of a workbook's bytes.
WorkbookRead read_workbook(std::string_view bytes);

// Writes the sheets, in their order, to path, replacing it only once written whole. A cell
// of kind number or boolean is written as one when its text reads as one;
// every other cell as text. The empty text when written, else why not.
std::string write_workbook(const std::vector<const Sheet*>& sheets, const std::string& path);
std::string write_workbook(const Workbook& workbook, const std::string& path);

// The index of the sheet named name, or of the first sheet when name is
// empty; absent when there is no such sheet, with why in error.
std::optional<std::size_t> find_sheet(const Workbook& workbook, std::string_view name, std::string& error);

}  // namespace tavoru::app
