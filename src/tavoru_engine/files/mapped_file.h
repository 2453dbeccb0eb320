#pragma once
// A file's bytes mapped read-only instead of copied: an 18 MB dataset then
// costs neither a copy nor 18 MB of fresh memory, only the pages the system
// already holds in its file cache.
#include <memory>
#include <string>
#include <string_view>

namespace tavoru::engine {

class MappedFile {
 public:
  // nullptr when the file cannot be mapped (missing, empty, not a regular
  // file); the caller reads it the ordinary way and reports what fails there.
  static std::shared_ptr<const MappedFile> open(const std::string& path);

  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view bytes() const { return bytes_; }

 private:
  explicit MappedFile(std::string_view bytes) : bytes_(bytes) {}
  std::string_view bytes_;
};

}  // namespace tavoru::engine
