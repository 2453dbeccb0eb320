#include "cli/kept_working_file.h"

#include "app/constants.h"
#include "app/working_file.h"
#include "tavoru_engine/atomic_file.h"

namespace cli {

KeptWorkingFile::KeptWorkingFile() : existed_(file_io::temp_file_exists()) {
  std::string bytes;
  if (existed_ && tavoru::engine::read_whole_file(std::string(app::TEMP_FILE_PATH), bytes, nullptr)) kept_ = std::move(bytes);
}

KeptWorkingFile::~KeptWorkingFile() {
  if (!existed_) {
    file_io::delete_temp_file();
  } else if (kept_) {
    tavoru::engine::write_file_atomically(std::string(app::TEMP_FILE_PATH), *kept_, nullptr);
  }
  // A file that could not be read could not be written by the search either: it is left alone.
}

}  // namespace cli
