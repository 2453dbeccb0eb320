#pragma once
// Unpacking a ZIP archive with libzip. Members never land outside the target
// folder: leading separators, "." and ".." components of member names are
// dropped. Each file is written under a temporary name and renamed when whole,
// so an interrupted unpacking never leaves a partial file under a member's name.
#include <string>

#include "tavoru_engine/logging.h"
#include <vector>

namespace tavoru::engine {

struct ExtractResult {
  bool ok = false;
  std::vector<std::string> written;  // paths of the files written (also on failure)
  FailureKind error_kind = FailureKind::archive;
  std::string error_detail;
};

// The safe relative path of a member name, or empty text when nothing is left.
std::string safe_member_path(const std::string& member_name);

ExtractResult extract_zip(const std::string& archive_path, const std::string& dir_path);

}  // namespace tavoru::engine
