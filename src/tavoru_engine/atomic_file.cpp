/*
 * Both functions report failure as false with a message built from errno; the write removes its
 * temporary file on each failing path after the file is created.
 */
#include "tavoru_engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tavoru::engine {

namespace {

std::string errno_text(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> counter{0};
  // The process id and the atomic counter keep temporary names apart between processes and between
  // threads of one process.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = errno_text("cannot create", temp);
    return false;
  }
  std::size_t written = 0;
  // write may take fewer bytes than asked or be interrupted, so the loop resumes at the first
  // unwritten byte.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is built before close and unlink, which could change errno.
      if (error) *error = errno_text("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  // fsync puts the data on disk before the rename makes the name point to it.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = errno_text("cannot write", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = errno_text("cannot replace", path);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool read_whole_file(const std::string& path, std::string& bytes, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    if (error) *error = errno_text("cannot open", path);
    return false;
  }
  bytes.clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size only reserves memory; if it cannot be read, reading goes on without it.
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // fread returns 0 both at end of file and on error; ferror tells them apart.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = errno_text("cannot read", path);
    return false;
  }
  return true;
}

}  // namespace tavoru::engine
