#include "app/files/working_file.h"

#include <system_error>

#include "app/constants.h"
#include "app/files/csv_file.h"

namespace tavoru::app {

namespace fs = std::filesystem;
using app::AddressList;

AddressList export_table(const AddressList& list) {
  const AddressList full = add_empty_columns(list);
  std::vector<std::pair<std::string, app::TextColumn>> columns;
  for (const auto& header : app::get_headers()) columns.emplace_back(header, full.shared_column(header));
  return AddressList::from_columns(nullptr, std::move(columns));
}

bool export_csv_file(const AddressList& list, const fs::path& file_path, app::FileType file_type,
                     const tavoru::engine::Logger& logger, std::string* error_detail) {
  return output_csv_file(export_table(list), file_path, app::encoding(file_type), false, app::include_bom(file_type),
                         logger, error_detail);
}

bool save_working_file(const AddressList& list, const tavoru::engine::Logger& logger, const fs::path& path) {
  // The working folder is made at start; a folder removed since must not cost the list.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return output_csv_file(drop_empty_columns(list), path, "utf-8", true, false, logger);
}

std::optional<AddressList> load_working_file(const tavoru::engine::Logger& logger) {
  // A working file always has its row numbers; one without them is not ours to load.
  return read_csv_file(fs::path(working_file_path()), logger, nullptr, true);
}

bool working_file_exists() {
  std::error_code ec;
  return fs::exists(fs::path(working_file_path()), ec);
}

bool delete_working_file(std::string* error) {
  std::error_code ec;
  const std::string path = working_file_path();
  fs::remove(fs::path(path), ec);
  if (ec && error) *error = "cannot delete \"" + path + "\": " + ec.message();
  return !ec;
}

}  // namespace tavoru::app
