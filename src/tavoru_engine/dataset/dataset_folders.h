#pragma once
// The folders of dataset acquisition: preparing the current and previous
// folders, keeping a good copy, and the choice of the CSV file in a folder.
#include <string>
#include <vector>

#include "tavoru_engine/logging.h"

namespace tavoru::engine {

// Creates both folders (with parents) and empties the current folder: what a
// crash left there was never read and built, so it is never taken for a good
// copy. Both paths end with "/". Returns false (after two ERROR lines) when a
// folder cannot be created or emptied, with error (when given) naming the
// folder and the cause.
bool prepare_dataset_folders(const std::string& current_dir, const std::string& previous_dir, const Logger& logger,
                             std::string* error = nullptr);

// Makes the CSV file of the current folder, read and built successfully, and
// the companions named (files kept with the copy, where present) the only
// content of the previous folder, and empties the current folder. Returns
// false (after two ERROR lines) when a file cannot be moved.
bool promote_dataset_copy(const std::string& current_dir, const std::string& previous_dir,
                          const std::vector<std::string>& companions, const Logger& logger);

// The CSV file of a folder (".csv" before ".CSV", listing order, else the first
// sub-folder), or empty text. dir_path ends with "/".
std::string find_csv_file(const std::string& dir_path);

}  // namespace tavoru::engine
