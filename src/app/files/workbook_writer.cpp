// Writes a workbook with libxlsxwriter. Its constant-memory mode sends each
// row to a temporary file as soon as the next row begins, which is why the
// cells are written strictly row by row. libxlsxwriter writes to a file name
// of its own choosing, so the workbook is made in the temp folder and then
// put over the target as every other file of the program is: whole or not at all.
#include <unistd.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "app/files/workbook.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::app {

namespace {

// A cell as its kind says, or as text when its text no longer reads as that kind.
lxw_error write_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const std::string& text, CellKind kind) {
  if (kind == CellKind::kBoolean && (text == "TRUE" || text == "FALSE")) {
    return worksheet_write_boolean(sheet, row, column, text == "TRUE", nullptr);
  }
  if (kind == CellKind::kNumber) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
      return worksheet_write_number(sheet, row, column, number, nullptr);
    }
  }
  return worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
}

std::string write_sheet(lxw_workbook* book, const Sheet& sheet) {
  lxw_worksheet* out = workbook_add_worksheet(book, sheet.name.c_str());
  if (out == nullptr) return "the sheet name \"" + sheet.name + "\" cannot be written";
  for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
    const auto& cells = sheet.cells[r];
    const auto& kinds = r < sheet.kinds.size() ? sheet.kinds[r] : std::vector<CellKind>();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (cells[c].empty()) continue;
      const CellKind kind = c < kinds.size() ? kinds[c] : CellKind::kText;
      const lxw_error error = write_cell(out, static_cast<lxw_row_t>(sheet.first_row + r), static_cast<lxw_col_t>(c),
                                         cells[c], kind);
      if (error != LXW_NO_ERROR) {
        return "sheet \"" + sheet.name + "\" row " + std::to_string(sheet.first_row + r + 1) + ": " + lxw_strerror(error);
      }
    }
  }
  return "";
}

}  // namespace

std::string write_workbook(const Workbook& workbook, const std::string& path) {
  std::vector<const Sheet*> sheets;
  for (const Sheet& sheet : workbook.sheets) sheets.push_back(&sheet);
  return write_workbook(sheets, path);
}

std::string write_workbook(const std::vector<const Sheet*>& sheets, const std::string& path) {
  std::error_code ec;
  std::string temp = (std::filesystem::temp_directory_path(ec) / "tavoru-workbook-XXXXXX").string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return "cannot create a temporary file in " + std::filesystem::temp_directory_path(ec).string();
  ::close(fd);
  struct RemoveTemp {
    std::string path;
    ~RemoveTemp() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } remove_temp{temp};

  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(temp.c_str(), &options);
  if (book == nullptr) return "cannot start the workbook";
  std::string why;
  for (const Sheet* sheet : sheets) {
    why = write_sheet(book, *sheet);
    if (!why.empty()) break;
  }
  if (sheets.empty()) workbook_add_worksheet(book, nullptr);  // a workbook holds at least one sheet
  const lxw_error closed = workbook_close(book);
  if (!why.empty()) return why;
  if (closed != LXW_NO_ERROR) return lxw_strerror(closed);
  std::string bytes;
  std::string error;
  if (!tavoru::engine::read_whole_file(temp, bytes, &error)) return error;
  if (!tavoru::engine::write_file_atomically(path, bytes, &error)) return error;
  return "";
}

}  // namespace tavoru::app
