#include "cli/kept_working_file.h"

#include "app/constants.h"
#include "app/working_file.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::cli {

KeptWorkingFile::KeptWorkingFile() : existed_(app::working_file_exists()) {
  std::string bytes;
  if (existed_ && tavoru::engine::read_whole_file(std::string(app::kWorkingFilePath), bytes, nullptr)) kept_ = std::move(bytes);
}

KeptWorkingFile::~KeptWorkingFile() {
  if (!existed_) {
    if (!result_kept_) app::delete_working_file();
  } else if (kept_) {
    tavoru::engine::write_file_atomically(std::string(app::kWorkingFilePath), *kept_, nullptr);
  }
  // A file that could not be read could not be written by the search either: it is left alone.
}

std::string KeptWorkingFile::keep_result(const app::AddressList& list, const tavoru::engine::Logger& logger) {
  const std::string path(existed_ ? kKeptResultPath : app::kWorkingFilePath);
  if (!app::save_working_file(list, logger, path)) return "";
  result_kept_ = !existed_;
  return path;
}

}  // namespace tavoru::cli
