#include "cli/run_files.h"

#include <unistd.h>

#include <filesystem>

#include "app/constants.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::cli {

namespace {

// Enough names for every run a folder sees; past them the result is lost, and the message says so.
constexpr int kMaxKeptResults = 10000;

std::string kept_result_path(int n) {
  const std::string folder(app::kDataDirPath);
  return n == 1 ? folder + "/_result_.csv" : folder + "/_result_" + std::to_string(n) + "_.csv";
}

}  // namespace

RunCheckpoint::RunCheckpoint()
    : path_(std::string(app::kDataDirPath) + "/_checkpoint_" + std::to_string(::getpid()) + "_.csv") {}

RunCheckpoint::~RunCheckpoint() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string keep_result(const app::CsvBytes& make_bytes, const tavoru::engine::Logger& logger) {
  std::string error;
  const auto bytes = make_bytes(&error);
  if (bytes) {
    // The working folder is made at start; a folder removed since must not cost the result.
    std::error_code ignored;
    std::filesystem::create_directories(std::string(app::kDataDirPath), ignored);
    for (int n = 1; n <= kMaxKeptResults; ++n) {
      const std::string path = kept_result_path(n);
      bool exists = false;
      if (tavoru::engine::create_file_atomically(path, *bytes, &error, &exists)) {
        tavoru::engine::log_info(logger, "検索結果を \"" + path + "\" に保存しました。");
        return path;
      }
      if (!exists) break;
    }
  }
  tavoru::engine::log_failure(logger, "検索結果を保存できませんでした。", tavoru::engine::FailureKind::file, error);
  return "";
}

}  // namespace tavoru::cli
