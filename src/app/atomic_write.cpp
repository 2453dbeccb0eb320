#include "app/atomic_write.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace file_io {

namespace {

namespace fs = std::filesystem;

// A name beside the target that no other writer in this or another process uses.
fs::path temporary_name(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  fs::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return tmp;
}

bool fail(std::string* error, const std::string& what, const fs::path& path, int err) {
  if (error) *error = what + " \"" + path.string() + "\": " + std::strerror(err);
  return false;
}

}  // namespace

bool write_file_atomically(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path tmp = temporary_name(path);
  // "x": never reuse a file that happens to exist under that name.
  std::FILE* file = std::fopen(tmp.c_str(), "wbx");
  if (!file) return fail(error, "cannot create", tmp, errno);

  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
            ::fsync(::fileno(file)) == 0;
  int err = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    err = errno;
  }
  std::error_code ec;
  if (!ok) {
    fs::remove(tmp, ec);
    return fail(error, "cannot write", tmp, err);
  }
  std::error_code rename_error;
  fs::rename(tmp, path, rename_error);
  if (rename_error) {
    fs::remove(tmp, ec);
    if (error) *error = "cannot replace \"" + path.string() + "\": " + rename_error.message();
    return false;
  }
  return true;
}

}  // namespace file_io
