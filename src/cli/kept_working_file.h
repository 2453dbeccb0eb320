#pragma once
// The search saves its checkpoints to the working file __data/_temporary_.csv,
// where the desktop application keeps the list of a stopped search until its
// next start. A command-line search must neither cost that list nor leave its
// own checkpoint for the desktop application to load.
#include <optional>
#include <string>

namespace tavoru::cli {

class KeptWorkingFile {
 public:
  // Keeps the content of a working file that is there now.
  KeptWorkingFile();
  // Puts the kept content back, or removes the checkpoint the search wrote.
  ~KeptWorkingFile();
  KeptWorkingFile(const KeptWorkingFile&) = delete;
  KeptWorkingFile& operator=(const KeptWorkingFile&) = delete;

 private:
  bool existed_ = false;
  std::optional<std::string> kept_;  // absent when the file existed but could not be read
};

}  // namespace tavoru::cli
