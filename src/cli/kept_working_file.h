#pragma once
// The search saves its checkpoints to the working file (_temporary_.csv),
// where the desktop application keeps the list of a stopped search until its
// next start. A command-line search must neither cost that list nor leave its
// own checkpoint for the desktop application to load, unless its output could
// not be written: then the result is kept there rather than lost.
#include <optional>
#include <string>
#include <string_view>

#include "app/address_list.h"
#include "tavoru_engine/logging.h"

namespace tavoru::cli {

// Where a result is kept when the desktop application's list holds the working
// file: "_result_.csv" beside it.
std::string kept_result_path();

class KeptWorkingFile {
 public:
  // Keeps the content of a working file that is there now.
  KeptWorkingFile();
  // Puts the kept content back, or removes the checkpoint the search wrote,
  // unless keep_result put the result there.
  ~KeptWorkingFile();
  KeptWorkingFile(const KeptWorkingFile&) = delete;
  KeptWorkingFile& operator=(const KeptWorkingFile&) = delete;

  // Saves the result (in the list form) for the desktop application to load:
  // in the working file, or in kept_result_path() when the working file held a
  // list before the search. The path written, or the empty text when it could not be.
  std::string keep_result(const app::AddressList& list, const tavoru::engine::Logger& logger);

 private:
  bool existed_ = false;
  bool result_kept_ = false;
  std::optional<std::string> kept_;  // absent when the file existed but could not be read
};

}  // namespace tavoru::cli
