#pragma once
// The two ways the address list is saved: the export the user asks for, and
// the temporary working file that keeps a stopped search across a restart.
#include <filesystem>
#include <optional>
#include <string>

#include "app/list/address_list.h"
#include "app/app_folders.h"
#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// The columns an export writes: `zipcode`, `address`, `name`, a missing one as
// empty texts, no `row`.
app::AddressList export_table(const app::AddressList& list);

// Exports `zipcode`, `address`, `name` (a missing column as empty texts) in
// the format of file_type. True when written; on failure error_detail (when
// given) gets the reason.
bool export_csv_file(const app::AddressList& list, const std::filesystem::path& file_path,
                     app::FileType file_type, const tavoru::engine::Logger& logger, std::string* error_detail = nullptr);

// Writes the list without its all-empty columns to working_file_path() (or to
// path, in the same form). True when written.
bool save_working_file(const app::AddressList& list, const tavoru::engine::Logger& logger,
                       const std::filesystem::path& path = std::filesystem::path(working_file_path()));

// Reads working_file_path() back; absent when it is missing, unreadable, or has no `row` column.
std::optional<app::AddressList> load_working_file(const tavoru::engine::Logger& logger);

bool working_file_exists();

// Deletes working_file_path() when it exists. True when the file is gone afterwards
// (also when there was none); on failure error (when given) gets the reason.
bool delete_working_file(std::string* error = nullptr);

}  // namespace tavoru::app
