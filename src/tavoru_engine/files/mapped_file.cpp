/*
 * Maps a whole regular file read-only and hands it out as a shared MappedFile, which unmaps it
 * when the last owner releases it.
 */
#include "tavoru_engine/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavoru::engine {

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  std::size_t size = 0;
  // Empty and non-regular files are never mapped, so data stays MAP_FAILED and open returns
  // nullptr.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    size = static_cast<std::size_t>(st.st_size);
    // Populated at once: one call instead of a page fault per 4 KiB read.
    data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  }
  ::close(fd);
  // The descriptor is already closed at this point, and the mapping stays valid without it.
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const MappedFile>(new MappedFile(std::string_view(static_cast<const char*>(data), size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<char*>(bytes_.data()), bytes_.size()); }

}  // namespace tavoru::engine
