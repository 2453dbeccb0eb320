#pragma once
// Unpacking a ZIP archive with libzip. Members never land outside the target
// folder: leading separators, "." and ".." components of member names are
// dropped. Each file is written under a temporary name and renamed when whole,
// so an interrupted unpacking never leaves a partial file under a member's name.
// Members are inflated in chunks straight to disk; their sizes are counted
// while inflating (never taken from the archive) against the limits below,
// and a stop request is looked at between chunks.
#include <cstdint>
#include <stop_token>
#include <string>

#include "tavoru_engine/logging.h"
#include <vector>

namespace tavoru::engine {

struct ExtractResult {
  bool ok = false;
  bool stopped = false;  // the stop request ended the unpacking: not a failure, no error text
  std::vector<std::string> written;  // paths of the files written (also on failure)
  FailureKind error_kind = FailureKind::archive;
  std::string error_detail;
};

// The safe relative path of a member name, or empty text when nothing is left.
std::string safe_member_path(const std::string& member_name);

struct ExtractOptions {
  // TAVORU_UNPACK_MAX_BYTES: the published files unpack to a few dozen MiB.
  std::uint64_t max_member_bytes = default_max_member_bytes();
  // So that many members, each under the member limit, are still bounded.
  std::uint64_t max_total_bytes = std::uint64_t{1} << 30;
  std::stop_token stop;

  static std::uint64_t default_max_member_bytes();
};

ExtractResult extract_zip(const std::string& archive_path, const std::string& dir_path,
                          const ExtractOptions& options = {});

}  // namespace tavoru::engine
