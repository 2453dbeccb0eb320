/*
 * Unpacks every member of a ZIP archive into a folder through libzip, first turning each member
 * name into a relative path with safe_member_path. extract_zip opens the archive read-only and
 * walks its entries by index. It creates folders for names that end in a separator, reads each
 * file member whole into memory and hands it to write_file_atomically. The first failure stops the
 * walk and is reported as a FailureKind with detail text, and the paths written before it stay
 * listed in the result.
 */
#include "tavoru_engine/zip_extract.h"

#include <zip.h>

#include <filesystem>
#include <memory>

#include "tavoru_engine/atomic_file.h"

namespace tavoru::engine {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  // zip_discard closes the archive without writing anything back, which fits the read-only open.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

std::string safe_member_path(const std::string& member_name) {
  std::string out;
  std::string part;
  // Adds the pending component unless it is empty, "." or "..", so "/x\\..\\y" becomes "x/y": the
  // ".." is dropped rather than obeyed, and leading or doubled separators add nothing.
  auto flush = [&] {
    if (!part.empty() && part != "." && part != "..") {
      if (!out.empty()) out.push_back('/');
      out += part;
    }
    part.clear();
  };
  for (const char c : member_name) {
    if (c == '/' || c == '\\') {
      flush();
    } else if (c == ':') {
      // Only what follows the last colon of a component survives, so "C:evil" leaves "evil".
      part.clear();  // a drive letter ("C:") is not followed either
    } else {
      part.push_back(c);
    }
  }
  flush();
  return out;
}

ExtractResult extract_zip(const std::string& archive_path, const std::string& dir_path) {
  ExtractResult result;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archive_path.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    // Only a missing file maps to file_missing; every other open error counts as an archive
    // failure.
    result.error_kind = error == ZIP_ER_NOENT ? FailureKind::file_missing : FailureKind::archive;
    result.error_detail = std::string(zip_error_strerror(&ze)) + " (" + archive_path + ")";
    zip_error_fini(&ze);
    return result;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw_name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (raw_name == nullptr) continue;
    const std::string name = raw_name;
    const std::string relative = safe_member_path(name);
    // A name that reduces to nothing, such as "../" or "/", is skipped without any report.
    if (relative.empty()) continue;
    const fs::path target = fs::path(dir_path) / relative;
    std::error_code ec;
    // name cannot be empty here, because an empty name gives an empty relative path and was
    // skipped above.
    if (name.back() == '/' || name.back() == '\\') {
      fs::create_directories(target, ec);
      if (ec) {
        result.error_kind = FailureKind::file;
        result.error_detail = ec.message() + " (" + target.string() + ")";
        return result;
      }
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) {
      result.error_kind = FailureKind::archive;
      result.error_detail = std::string(zip_strerror(archive.get())) + " (" + name + ")";
      return result;
    }
    std::string content;
    // The member is gathered whole in content through a 64 KiB stack buffer before any byte is
    // written.
    char buffer[1 << 16];
    zip_int64_t n = 0;
    while ((n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(n));
    // zip_fread returns 0 at the end of the member and a negative value on a read error.
    if (n < 0) {
      // A damaged member (CRC or inflate error).
      result.error_kind = FailureKind::archive;
      result.error_detail = std::string(zip_file_strerror(file.get())) + " (" + name + ")";
      return result;
    }
    std::string write_error;
    if (!write_file_atomically(target.string(), content, &write_error)) {
      result.error_kind = FailureKind::file;
      result.error_detail = write_error;
      return result;
    }
    // Only files whose write succeeded are recorded.
    result.written.push_back(target.string());
  }
  result.ok = true;
  return result;
}

}  // namespace tavoru::engine
