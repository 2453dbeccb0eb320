/*
 * Reads a file's modification time with stat and renders it as a local calendar date; the kept
 * copy's date comes from the CSV file that find_csv_file picks in the dataset's previous folder.
 */
#include "tavoru_engine/dataset/dataset_date.h"

#include <sys/stat.h>

#include <ctime>

#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/dataset_folders.h"

namespace tavoru::engine {

std::optional<std::string> file_date_text(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  std::tm local{};
  if (::localtime_r(&info.st_mtime, &local) == nullptr) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted before being written out.
  return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
         std::to_string(local.tm_mday) + "日";
}

std::optional<std::string> kept_copy_date(const DatasetDescription& dataset, const std::string& dir_path) {
  return file_date_text(find_csv_file(dir_path + "/" + dataset.folder + "/previous/"));
}

}  // namespace tavoru::engine
