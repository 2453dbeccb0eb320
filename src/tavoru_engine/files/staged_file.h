#pragma once
// A file written in pieces under a temporary name beside its target and
// renamed over the target only when whole, so that a failed or stopped
// transfer never leaves a partial file under the target's name. Meant for
// the program's own data folders: the new file gets the default mode.
#include <cstdio>
#include <string>
#include <string_view>

namespace tavoru::engine {

class StagedFile {
 public:
  // Creates the temporary file; see ok() and error().
  explicit StagedFile(std::string target_path);
  // Removes the temporary file unless commit() succeeded.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // False once creating or writing failed; error() then says why.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  bool write(std::string_view bytes);
  // Flushes the bytes to disk and renames the file over the target.
  bool commit();

 private:
  // Records the failure (with errno) and closes the file; always false.
  bool fail(const std::string& what, const std::string& path);

  std::string target_path_;
  std::string temp_path_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  std::string error_;
};

}  // namespace tavoru::engine
