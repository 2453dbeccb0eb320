#pragma once
// Helpers shared by the test suites.
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tavoru_engine/logging.h"

namespace testsupport {

// The project's test data folder (tests/data).
std::filesystem::path data_dir();

// The home folder of this test process: every process that links this
// support gets HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME pointing into a fresh folder before main (removed at exit),
// and the programs it starts inherit them, so nothing a test runs writes to
// the real home. The XDG variables are HOME/.cache, HOME/.local/state,
// HOME/.local/share and HOME/.config.
std::filesystem::path scratch_home();

// A fresh folder under the system temp folder, removed with everything in it at the end.
// With enter = true the process's current folder moves into it for the lifetime
// of the object ("__data" and "./logs" are relative to the current folder).
class TempDir {
 public:
  explicit TempDir(bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_cwd_;
  bool entered_ = false;
};

// A logger that keeps its lines in memory, each as "LEVEL message" (INFO or ERROR).
class CapturedLog {
 public:
  CapturedLog();
  const tavoru::engine::Logger& logger() const { return logger_; }
  std::vector<std::string> lines() const;
  // Lines with finish-line times ("[HH:MM:SS.mmm]") replaced by "[T]" so they compare exactly.
  std::vector<std::string> lines_without_times() const;
  void clear();

 private:
  tavoru::engine::Logger logger_;
};

// Collects status texts handed to a status callback.
class StatusRecorder {
 public:
  tavoru::engine::StatusCallback callback();
  std::vector<std::string> texts() const;
  std::string last() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// A ZIP archive with the given members (name, content), written to path.
void make_zip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& members);

// Published paths of the two archives on the download site.
inline constexpr const char* kPostalArchivePath = "/zipcode/dl/utf/zip/utf_ken_all.zip";
inline constexpr const char* kOfficeArchivePath = "/zipcode/dl/jigyosyo/zip/jigyosyo.zip";

// Lays out a download site in site_dir (each file copied to its path under the
// folder) and returns its base address, "file://" + site_dir.
std::string make_file_site(const std::filesystem::path& site_dir,
                           const std::vector<std::pair<std::string, std::filesystem::path>>& files);

// A file:// site serving the real snapshot of both archives.
std::string real_data_site(const std::filesystem::path& site_dir);

}  // namespace testsupport
