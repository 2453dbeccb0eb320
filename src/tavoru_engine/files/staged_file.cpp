/*
 * Writes a file through a temporary sibling named from the target, the process id and a counter,
 * and renames it over the target only in commit. After any failure the FILE is closed, so ok()
 * turns false and later write and commit calls return false at once. The destructor deletes the
 * temporary unless commit renamed it.
 */
#include "tavoru_engine/files/staged_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tavoru::engine {

StagedFile::StagedFile(std::string target_path) : target_path_(std::move(target_path)) {
  // Unique per process and per file, so that two transfers never share a temporary.
  static std::atomic<unsigned> counter{0};
  temp_path_ = target_path_ + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  // The "x" mode makes fopen fail instead of opening a file that already exists, so a leftover
  // temporary is never truncated or reused.
  file_ = std::fopen(temp_path_.c_str(), "wbx");
  if (file_ == nullptr) {
    fail("cannot create", temp_path_);
    temp_path_.clear();  // not ours to remove
  }
}

StagedFile::~StagedFile() {
  if (file_ != nullptr) std::fclose(file_);
  // The file is closed before it is removed, and a file that commit renamed is never touched.
  if (!committed_ && !temp_path_.empty()) std::remove(temp_path_.c_str());
}

bool StagedFile::fail(const std::string& what, const std::string& path) {
  error_ = what + " \"" + path + "\": " + std::strerror(errno);
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
  return false;
}

bool StagedFile::write(std::string_view bytes) {
  if (file_ == nullptr) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() || fail("cannot write", temp_path_);
}

bool StagedFile::commit() {
  if (file_ == nullptr) return false;
  // fsync runs before the rename, so the target's name never points at data held only in memory.
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) return fail("cannot write", temp_path_);
  if (std::fclose(std::exchange(file_, nullptr)) != 0) return fail("cannot write", temp_path_);
  // If the rename fails, committed_ stays false, so the destructor removes the temporary and the
  // old target stays in place.
  if (std::rename(temp_path_.c_str(), target_path_.c_str()) != 0) return fail("cannot replace", target_path_);
  committed_ = true;
  return true;
}

}  // namespace tavoru::engine
