#include "support/test_support.h"

#include <spdlog/sinks/base_sink.h>
#include <zip.h>

#include "tavoru_engine/text/regex.h"

#include <atomic>
#include <fstream>
#include <random>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

fs::path data_dir() { return fs::path(TAVORU_TEST_DATA_DIR); }

namespace {

class ScratchHome {
 public:
  ScratchHome() {
    std::random_device rd;
    // A random number plus the process id keeps the folder name distinct across test processes
    // running at the same time.
    path_ = fs::temp_directory_path() / ("tavoru-home-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
    fs::create_directories(path_);
    ::setenv("HOME", path_.c_str(), 1);
    // Each XDG variable points at its subfolder of the scratch home; these subfolders are not
    // created here.
    for (const auto& [name, folder] : {std::pair{"XDG_CACHE_HOME", ".cache"}, std::pair{"XDG_STATE_HOME", ".local/state"},
                                       std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_CONFIG_HOME", ".config"}}) {
      ::setenv(name, (path_ / folder).c_str(), 1);
    }
  }
  ~ScratchHome() {
    std::error_code ec;
    // The error_code overload keeps cleanup at exit from throwing.
    fs::remove_all(path_, ec);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Made before main, so that no test and nothing it starts sees the real home.
const ScratchHome g_scratch_home;

}  // namespace

fs::path scratch_home() { return g_scratch_home.path(); }

TempDir::TempDir(bool enter) {
  // The counter keeps names distinct within one process even if random_device repeats a value; it
  // is atomic so TempDirs can be made from several threads.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = fs::temp_directory_path() /
          ("tavoru-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
  if (enter) {
    // The earlier folder is saved so the destructor can move back out before deleting this one.
    previous_cwd_ = fs::current_path();
    fs::current_path(path_);
    entered_ = true;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Moves back first, so the process is not left inside a deleted folder; neither step can throw
  // from the destructor.
  if (entered_) fs::current_path(previous_cwd_, ec);
  fs::remove_all(path_, ec);
}

namespace {

class MemorySink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // Only err becomes ERROR; every other level, warn included, is written as INFO.
    const std::string level = msg.level == spdlog::level::err ? "ERROR" : "INFO";
    // base_sink calls sink_it_ with mutex_ already held, so lines_ is guarded here without another
    // lock.
    lines_.push_back(level + " " + std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

}  // namespace

CapturedLog::CapturedLog() {
  auto sink = std::make_shared<MemorySink>();
  logger_ = std::make_shared<spdlog::logger>("captured", sink);
  // At level info, debug and trace messages never reach the sink.
  logger_->set_level(spdlog::level::info);
}

std::vector<std::string> CapturedLog::lines() const {
  return std::static_pointer_cast<MemorySink>(logger_->sinks().front())->lines();
}

std::vector<std::string> CapturedLog::lines_without_times() const {
  // Hours have two or more digits, so "[12:34:56.789]" and "[123:04:05.006]" both become "[T]".
  static const tavoru::engine::Regex time(R"(\[[0-9]{2,}:[0-9]{2}:[0-9]{2}\.[0-9]{3}\])");
  std::vector<std::string> out;
  for (const auto& line : lines()) out.push_back(time.replace_all(line, "[T]"));
  return out;
}

void CapturedLog::clear() { std::static_pointer_cast<MemorySink>(logger_->sinks().front())->clear(); }

tavoru::engine::StatusCallback StatusRecorder::callback() {
  // The lambda captures this, so the recorder must outlive every call; the lock guards against
  // texts() and last() reading at the same time.
  return [this](const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_.push_back(text);
  };
}

std::vector<std::string> StatusRecorder::texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

std::string StatusRecorder::last() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty string when nothing has been recorded.
  return texts_.empty() ? std::string() : texts_.back();
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Checking the stream after writing catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void make_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  int error = 0;
  // ZIP_TRUNCATE replaces any archive already at the path.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create zip " + path.string());
  for (const auto& [name, content] : members) {
    // libzip reads the buffer at close time, so it must outlive zip_close: copy
    // it. An empty member gets no buffer: libzip would not free one of length 0.
    void* copy = nullptr;
    if (!content.empty()) {
      copy = std::malloc(content.size());
      std::memcpy(copy, content.data(), content.size());
    }
    // The last argument hands the copy to libzip to free only when one was made.
    zip_source_t* source = zip_source_buffer(archive, copy, content.size(), copy != nullptr ? 1 : 0);
    // With ZIP_FL_OVERWRITE, a repeated member name replaces the earlier one.
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // A source that was not added is still ours to free; zip_discard drops the archive without
      // writing it.
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("cannot add " + name);
    }
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot close zip " + path.string());
}

std::string make_file_site(const fs::path& site_dir,
                           const std::vector<std::pair<std::string, fs::path>>& files) {
  for (const auto& [rel, source] : files) {
    // Leading slashes are stripped so rel is joined under site_dir instead of replacing it:
    // "/zipcode/a.zip" lands at site_dir/zipcode/a.zip.
    const fs::path target = site_dir / rel.substr(rel.find_first_not_of('/'));
    fs::create_directories(target.parent_path());
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  }
  // Made absolute so the address stays valid after a TempDir(true) changes the current folder.
  return "file://" + fs::absolute(site_dir).string();
}

std::string real_data_site(const fs::path& site_dir) {
  // The layout matches the two published archive paths, so the engine finds both archives under
  // the returned base.
  return make_file_site(site_dir, {{kPostalArchivePath, data_dir() / "japanpost/utf_ken_all.zip"},
                                   {kOfficeArchivePath, data_dir() / "japanpost/jigyosyo.zip"}});
}

}  // namespace testsupport
