#pragma once
// The date of a dataset: the modification date of its archive member, which
// unpacking gives to the CSV file and which moves with the kept copy.
#include <optional>
#include <string>

namespace tavoru::engine {

struct DatasetDescription;

// "2026年5月22日": the local modification date of a file; absent when it has none.
std::optional<std::string> file_date_text(const std::string& path);

// The date of the kept (previous) copy of a dataset in the working folder dir_path; absent without a copy.
std::optional<std::string> kept_copy_date(const DatasetDescription& dataset, const std::string& dir_path);

}  // namespace tavoru::engine
