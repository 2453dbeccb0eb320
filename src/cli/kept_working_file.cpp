#include "cli/kept_working_file.h"

#include <filesystem>

#include "app/app_folders.h"
#include "app/working_file.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::cli {

std::string kept_result_path() {
  return (std::filesystem::path(app::app_folders().working) / "_result_.csv").string();
}

KeptWorkingFile::KeptWorkingFile() : existed_(app::working_file_exists()) {
  std::string bytes;
  if (existed_ && tavoru::engine::read_whole_file(app::working_file_path(), bytes, nullptr)) kept_ = std::move(bytes);
}

KeptWorkingFile::~KeptWorkingFile() {
  if (!existed_) {
    if (!result_kept_) app::delete_working_file();
  } else if (kept_) {
    tavoru::engine::write_file_atomically(app::working_file_path(), *kept_, nullptr);
  }
  // A file that could not be read could not be written by the search either: it is left alone.
}

std::string KeptWorkingFile::keep_result(const app::AddressList& list, const tavoru::engine::Logger& logger) {
  const std::string path = existed_ ? kept_result_path() : app::working_file_path();
  if (!app::save_working_file(list, logger, path)) return "";
  result_kept_ = !existed_;
  return path;
}

}  // namespace tavoru::cli
