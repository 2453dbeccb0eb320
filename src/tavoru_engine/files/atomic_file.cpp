#include "tavoru_engine/files/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tavoru::engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".tavoru-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process that wrote a temporary file, from its name: ".tavoru-PID-N.tmp",
// or "<target>.tmp-PID-N" as earlier versions named them; 0 for any other name.
pid_t temporary_owner(std::string_view name) {
  std::string_view digits;
  if (name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix)) {
    digits = name.substr(kTemporaryPrefix.size());
  } else if (const std::size_t at = name.rfind(".tmp-"); at != std::string_view::npos && at > 0) {
    digits = name.substr(at + 5);
  } else {
    return 0;
  }
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end == digits.data() + digits.size() || *end != '-' || pid <= 0) return 0;
  return pid;
}

std::string errno_text(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Where a write to a path lands: symbolic links followed to the last one's
// target, which need not exist yet; a path that is no link stays as given.
struct Target {
  std::string path;
  // A descriptor this process has open, when the path names it through
  // /proc/<own pid>/fd/N (as /dev/stdout and /dev/fd/N do): written to as it
  // is, like a shell writes to /dev/stdout.
  int open_fd = -1;
};

// N when folder/name is /proc/<this process>/fd/N, else -1.
int own_descriptor(const fs::path& folder, const fs::path& name) {
  if (folder != fs::path("/proc") / std::to_string(::getpid()) / "fd") return -1;
  int fd = -1;
  const std::string text = name.string();
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
  return ec == std::errc() && end == text.data() + text.size() ? fd : -1;
}

bool follow_links(const std::string& path, Target& target, std::string* error) {
  fs::path at = path;
  std::error_code ec;
  for (int hops = 0; fs::is_symlink(at, ec); ++hops) {
    // A relative link is relative to the folder the link really is in (/dev/fd is itself a link into /proc).
    const fs::path folder = fs::canonical(at.has_parent_path() ? at.parent_path() : fs::path("."), ec);
    if (ec) return fail(error, "cannot write \"" + path + "\": " + ec.message());
    if (const int fd = own_descriptor(folder, at.filename()); fd >= 0) {
      target = Target{path, fd};
      return true;
    }
    if (hops == 40) {
      errno = ELOOP;
      return fail(error, errno_text("cannot write", path));
    }
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) return fail(error, "cannot write \"" + path + "\": " + ec.message());
    at = next.is_absolute() ? next : folder / next;
  }
  target = Target{at.string()};
  return true;
}

// Root may write any file, so for root "read-only" means that nobody has the
// write bit; everybody else gets the kernel's own answer for this user.
bool may_write(const std::string& path, const struct stat& status) {
  if (::geteuid() == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// FIFOs and devices cannot be renamed over, and readers hold them open.
bool write_in_place(const std::string& path, std::string_view bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return fail(error, errno_text("cannot open", path));
  if (!write_all(fd, bytes)) {
    const std::string text = errno_text("cannot write", path);
    ::close(fd);
    return fail(error, text);
  }
  if (::close(fd) != 0) return fail(error, errno_text("cannot write", path));
  return true;
}

// existing is the replaced file's status, or null for a new file. With
// replace false, a file already at path is kept and the write fails with
// errno EEXIST.
bool replace_file(const std::string& path, const struct stat* existing, std::string_view bytes, std::string* error,
                  bool replace = true) {
  static std::atomic<unsigned> counter{0};
  // A name of its own, short whatever the target's length, so that any name
  // the folder allows can be written; the process number lets a later start
  // tell what a killed process left.
  const fs::path folder = fs::path(path).parent_path();
  std::string temp;
  int fd = -1;
  // A name a process of the same number left behind is passed over.
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = (folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                      std::string(kTemporarySuffix)))
               .string();
    // A file replacing another starts private and takes the old one's mode
    // before any byte is written, so that the content is never more open than it was.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existing ? 0600 : 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(error, errno_text("cannot create", temp));
  bool written = true;
  if (existing) {
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      // Only root may give the new file to the old one's owner; other users keep it as their own.
    }
    written = ::fchmod(fd, existing->st_mode & 07777) == 0;
  }
  if (!written || !write_all(fd, bytes) || ::fsync(fd) != 0) {
    const std::string text = errno_text("cannot write", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(error, text);
  }
  if (::close(fd) != 0) {
    const std::string text = errno_text("cannot write", temp);
    ::unlink(temp.c_str());
    return fail(error, text);
  }
  // A link, unlike a rename, never takes the place of a file already there.
  if (replace ? std::rename(temp.c_str(), path.c_str()) != 0 : ::link(temp.c_str(), path.c_str()) != 0) {
    const int cause = errno;
    const std::string text = errno_text(replace ? "cannot replace" : "cannot create", path);
    ::unlink(temp.c_str());
    errno = cause;
    return fail(error, text);
  }
  if (!replace) ::unlink(temp.c_str());
  return true;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error) {
  Target target;
  if (!follow_links(path, target, error)) return false;
  if (target.open_fd >= 0) return write_all(target.open_fd, bytes) || fail(error, errno_text("cannot write", path));
  struct stat status {};
  if (::stat(target.path.c_str(), &status) != 0) {
    if (errno != ENOENT) return fail(error, errno_text("cannot write", target.path));
    return replace_file(target.path, nullptr, bytes, error);
  }
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return fail(error, errno_text("cannot replace", target.path));
  }
  if (!may_write(target.path, status)) return fail(error, "the file \"" + target.path + "\" is read-only");
  if (!S_ISREG(status.st_mode)) return write_in_place(target.path, bytes, error);
  return replace_file(target.path, &status, bytes, error);
}

bool create_file_atomically(const std::string& path, std::string_view bytes, std::string* error, bool* exists) {
  const bool created = replace_file(path, nullptr, bytes, error, false);
  if (exists) *exists = !created && errno == EEXIST;
  return created;
}

void remove_stale_temporaries(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = temporary_owner(it->path().filename().string());
    if (owner == 0 || owner == ::getpid()) continue;
    // A process that still runs may still rename it; only ESRCH says it is gone.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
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
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = errno_text("cannot read", path);
    return false;
  }
  return true;
}

}  // namespace tavoru::engine
