/*
 * Unpacks every member of a ZIP archive into a folder, turning each member name into a relative
 * path with safe_member_path and skipping names that reduce to nothing. Directory members only
 * create folders. File members are inflated in 64 KiB chunks into a StagedFile, which is committed
 * only after the member is read to its end, and then the file gets the member's modification time.
 * Byte counts for each member and for the whole archive are summed as data arrives and checked
 * against the ExtractOptions limits after every chunk. The first failure ends the run through
 * fail, and files committed before it stay listed in written.
 */
#include "tavoru_engine/dataset/zip_extract.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <zip.h>

#include <filesystem>
#include <memory>

#include "tavoru_engine/env_setting.h"
#include "tavoru_engine/files/staged_file.h"

namespace tavoru::engine {

namespace fs = std::filesystem;

namespace {

// Deleters for unique_ptr; the archive is opened read-only, and zip_discard closes it without
// writing anything back.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Sets the failure kind and text and returns result, so callers can write return fail(...); ok
// stays false.
ExtractResult& fail(ExtractResult& result, FailureKind kind, std::string detail) {
  result.error_kind = kind;
  result.error_detail = std::move(detail);
  return result;
}

}  // namespace

// Splits on both '/' and '\\' and keeps only non-empty components other than "." and "..", while
// ':' throws away the component built so far. Example: "C:\\..\\a/./b" clears "C" at ':', drops
// the empty part and "..", keeps "a", drops "." and keeps "b", giving "a/b".
std::string safe_member_path(const std::string& member_name) {
  std::string out;
  std::string part;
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
      part.clear();  // a drive letter ("C:") is not followed either
    } else {
      part.push_back(c);
    }
  }
  flush();
  return out;
}

// 256 << 20 is 256 MiB, used when TAVORU_UNPACK_MAX_BYTES is unset or not a positive number.
std::uint64_t ExtractOptions::default_max_member_bytes() {
  return positive_setting("TAVORU_UNPACK_MAX_BYTES", std::uint64_t{256} << 20);
}

namespace {

// The member's date is the date of the data it holds; the file keeps it.
void keep_member_time(zip_t& archive, zip_uint64_t index, const std::string& path) {
  zip_stat_t st;
  if (zip_stat_index(&archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_MTIME) == 0) return;
  // UTIME_OMIT leaves the access time unchanged, so only the modification time is set, in whole
  // seconds; this runs only after the file is committed.
  const timespec times[2] = {{0, UTIME_OMIT}, {st.mtime, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

ExtractResult extract_zip(const std::string& archive_path, const std::string& dir_path,
                          const ExtractOptions& options) {
  ExtractResult result;
  std::uint64_t total_bytes = 0;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archive_path.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    // Only ZIP_ER_NOENT is reported as a missing file; every other open error counts as a bad
    // archive.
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
    // Names that cannot be read or that reduce to nothing, such as "../" or "/", are skipped
    // rather than failing the run.
    if (relative.empty()) continue;
    const fs::path target = fs::path(dir_path) / relative;
    std::error_code ec;
    // A trailing separator marks a directory entry; name cannot be empty here because relative was
    // not.
    if (name.back() == '/' || name.back() == '\\') {
      fs::create_directories(target, ec);
      if (ec) return fail(result, FailureKind::file, ec.message() + " (" + target.string() + ")");
      continue;
    }
    // Archives need not list directory entries, so each file makes its own parent folders first.
    fs::create_directories(target.parent_path(), ec);
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) return fail(result, FailureKind::archive, std::string(zip_strerror(archive.get())) + " (" + name + ")");
    StagedFile out(target.string());
    if (!out.ok()) return fail(result, FailureKind::file, out.error());
    std::uint64_t member_bytes = 0;
    char buffer[1 << 16];
    zip_int64_t n = 0;
    // The stop token is checked before each read, so a stop lands between chunks and never inside
    // one.
    while (!options.stop.stop_requested() && (n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
      member_bytes += static_cast<std::uint64_t>(n);
      total_bytes += static_cast<std::uint64_t>(n);
      // Both limits are tested before the chunk is written. Example: with the 256 MiB default, the
      // chunk that brings the count to 256 MiB plus one byte fails, and the temporary holding the
      // earlier chunks is removed when out goes out of scope.
      if (member_bytes > options.max_member_bytes) {
        return fail(result, FailureKind::archive, "the member unpacks to more than " + std::to_string(options.max_member_bytes) +
                                              " bytes (TAVORU_UNPACK_MAX_BYTES) (" + name + ")");
      }
      if (total_bytes > options.max_total_bytes) {
        return fail(result, FailureKind::archive, "the archive unpacks to more than " +
                                              std::to_string(options.max_total_bytes) + " bytes (" + archive_path + ")");
      }
      if (!out.write({buffer, static_cast<std::size_t>(n)})) return fail(result, FailureKind::file, out.error());
    }
    // The StagedFile destructor deletes the partial temporary; ok stays false, stopped is set and
    // no error text is given.
    if (options.stop.stop_requested()) {
      result.stopped = true;
      return result;
    }
    // A damaged member (CRC or inflate error).
    if (n < 0) return fail(result, FailureKind::archive, std::string(zip_file_strerror(file.get())) + " (" + name + ")");
    // Only a member read to its end (n == 0) is committed and then listed in written.
    if (!out.commit()) return fail(result, FailureKind::file, out.error());
    keep_member_time(*archive, static_cast<zip_uint64_t>(i), target.string());
    result.written.push_back(target.string());
  }
  result.ok = true;
  return result;
}

}  // namespace tavoru::engine
