#pragma once
// An advisory lock (flock) on a file, so that two processes (or two threads
// with their own descriptors) never work in one dataset folder at once.
#include <functional>
#include <stop_token>
#include <string>

namespace tavoru::engine {

class FileLock {
 public:
  // Opens path (creating it) and waits for the exclusive lock, calling on_wait
  // once if another holder makes it wait. Holds nothing when stop was
  // requested while waiting or the file cannot be opened: a folder without a
  // lock file still works, unguarded.
  FileLock(const std::string& path, const std::function<void()>& on_wait, const std::stop_token& stop);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace tavoru::engine
