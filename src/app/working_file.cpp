/*
 * Moves an address list to and from files: export_table and export_csv_file write every header
 * column in the encoding and BOM choice of the file type, while the other functions save, load,
 * test for and delete the working file at TEMP_FILE_PATH, which is saved as UTF-8 without its
 * all-empty columns.
 */
#include "app/working_file.h"

#include <system_error>

#include "app/constants.h"
#include "app/csv_file.h"

namespace file_io {

namespace fs = std::filesystem;
using for_addr_list::AddressList;

AddressList export_table(const AddressList& list) {
  const AddressList full = add_empty_columns(list);
  std::vector<std::pair<std::string, for_addr_list::TextColumn>> columns;
  // Columns are taken in get_headers() order, so the exported column order follows that list
  // rather than the order of the input list.
  for (const auto& header : for_addr_list::get_headers()) columns.emplace_back(header, full.shared_column(header));
  return AddressList::from_columns(nullptr, std::move(columns));
}

bool export_csv_file(const AddressList& list, const fs::path& file_path, app::FileType file_type,
                     const tavoru::engine::Logger& logger, std::string* error_detail) {
  return output_csv_file(export_table(list), file_path, app::encoding(file_type), false, app::include_bom(file_type),
                         logger, error_detail);
}

bool save_temp_file(const AddressList& list, const tavoru::engine::Logger& logger) {
  // The working folder is made at start; a folder removed since must not cost the list.
  std::error_code ec;
  // The error_code overload never throws; a folder that cannot be made is left for the write below
  // to report.
  fs::create_directories(fs::path(app::TEMP_FILE_PATH).parent_path(), ec);
  return output_csv_file(drop_empty_columns(list), fs::path(app::TEMP_FILE_PATH), "utf-8", true, false, logger);
}

std::optional<AddressList> load_temp_file(const tavoru::engine::Logger& logger) {
  // A working file always has its row numbers; one without them is not ours to load.
  bool row_column = false;
  auto list = read_csv_file(fs::path(app::TEMP_FILE_PATH), logger, nullptr, &row_column);
  if (!row_column) return std::nullopt;
  return list;
}

bool temp_file_exists() {
  std::error_code ec;
  return fs::exists(fs::path(app::TEMP_FILE_PATH), ec);
}

bool delete_temp_file(std::string* error) {
  std::error_code ec;
  // Removing a file that is not there sets no error, so a missing working file counts as deleted.
  fs::remove(fs::path(app::TEMP_FILE_PATH), ec);
  if (ec && error) *error = "cannot delete \"" + std::string(app::TEMP_FILE_PATH) + "\": " + ec.message();
  return !ec;
}

}  // namespace file_io
