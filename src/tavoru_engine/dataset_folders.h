#pragma once
// The folders of dataset acquisition: rotation of the current and previous
// folders, and the choice of the CSV file in a folder.
#include <string>

#include "tavoru_engine/logging.h"

namespace tavoru::engine {

// Creates both folders (with parents) and, when the current folder holds a CSV
// file, makes it the only content of the previous folder and empties the
// current folder. Both paths end with "/". Returns false (after two ERROR
// lines) when a folder cannot be created or a file cannot be moved.
bool rotate_dataset_folders(const std::string& current_dir, const std::string& previous_dir, const Logger& logger);

// The CSV file of a folder (".csv" before ".CSV", listing order, else the first
// sub-folder), or empty text. dir_path ends with "/".
std::string find_csv_file(const std::string& dir_path);

}  // namespace tavoru::engine
