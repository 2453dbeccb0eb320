/*
 * Builds the program's file logger: a spdlog logger over a sink that appends formatted lines to
 * one file and rotates it into numbered backups before it would reach a size limit.
 * make_file_logger creates the folder, opens the sink, installs a pattern whose custom '*' flag
 * writes the upper-case level name, and sets the level to info. initialize_logger does this with
 * the program's log constants, then writes the three start lines.
 */
#include "app/app_logger.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/constants.h"

namespace tavoru::app {

namespace {

namespace fs = std::filesystem;

// Upper-case level names ("INFO", "ERROR"), which spdlog's %l writes in lower case.
class LevelNameFlag : public spdlog::custom_flag_formatter {
 public:
  // spdlog::level::info and any level not listed here, such as off, are written as INFO.
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    std::string_view text;
    switch (msg.level) {
      case spdlog::level::err:
        text = "ERROR";
        break;
      case spdlog::level::warn:
        text = "WARNING";
        break;
      case spdlog::level::critical:
        text = "CRITICAL";
        break;
      case spdlog::level::debug:
        text = "DEBUG";
        break;
      case spdlog::level::trace:
        text = "TRACE";
        break;
      default:
        text = "INFO";
    }
    dest.append(text.data(), text.data() + text.size());
  }
  // spdlog calls clone when it copies the formatter, so each copy gets its own instance of this
  // flag.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelNameFlag>(); }
};

// Rotates before a line that would bring the file to max_bytes or more; backups
// are named name.log.1 (newest) to name.log.N, as the log readers expect.
class RotatingSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  RotatingSink(fs::path path, std::size_t max_bytes, int backups)
      : path_(std::move(path)), max_bytes_(max_bytes), backups_(backups) {
    open();
  }
  ~RotatingSink() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  // Why the log file could not be opened the last time; empty when it was.
  const std::string& open_error() const { return open_error_; }

 protected:
  // spdlog's base_sink calls this with its mutex held. The size_ > 0 test lets a single line
  // longer than max_bytes go into an empty file instead of rotating on every line. With max_bytes
  // 1000 and 900 bytes already written, a 100-byte line triggers a rotation first. If the reopen
  // after rotating failed, the line is dropped.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    if (size_ > 0 && size_ + line.size() >= max_bytes_) rotate();
    if (file_ == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);  // a line is on disk before the next step runs, even if the process dies
    size_ += line.size();
  }
  void flush_() override {
    if (file_ != nullptr) std::fflush(file_);
  }

 private:
  fs::path backup(int n) const { return fs::path(path_.string() + "." + std::to_string(n)); }

  void open() {
    // Append mode keeps what the file already holds, and size_ starts from its current size, so
    // earlier runs count towards the limit. A failed size check starts the count at 0.
    file_ = std::fopen(path_.c_str(), "ab");
    open_error_ = file_ == nullptr ? path_.string() + ": " + std::strerror(errno) : "";
    std::error_code ec;
    const auto existing = fs::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(existing);
  }

  void rotate() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    // Backups move up starting from the highest, so none is overwritten before it has moved. With
    // 3 backups, .2 becomes .3 (replacing the old .3), .1 becomes .2, then the file becomes .1.
    // With 0 backups the file is deleted. Errors are ignored, and the file is opened again either
    // way.
    for (int n = backups_ - 1; n >= 1; --n) {
      if (fs::exists(backup(n), ec)) fs::rename(backup(n), backup(n + 1), ec);
    }
    if (backups_ >= 1) {
      fs::rename(path_, backup(1), ec);
    } else {
      fs::remove(path_, ec);
    }
    open();
  }

  fs::path path_;
  std::size_t max_bytes_;
  int backups_;
  std::FILE* file_ = nullptr;
  std::size_t size_ = 0;
  std::string open_error_;
};

// Each call gives a distinct name: tavoru-0, then tavoru-1, and so on.
std::string unique_logger_name() {
  static std::atomic<int> counter{0};
  return "tavoru-" + std::to_string(counter++);
}

}  // namespace

tavoru::engine::Logger make_file_logger(const std::string& dir, const std::string& file_name, std::size_t max_bytes,
                                int backups, std::string* open_error) {
  std::error_code ec;
  // A failure here does not stop the setup; ec is only used below to say why the file could not be
  // opened.
  fs::create_directories(dir, ec);
  auto sink = std::make_shared<RotatingSink>(fs::path(dir) / (file_name + ".log"), max_bytes, backups);
  if (open_error) {
    // A folder that could not be made is the cause, not the file missing from it.
    *open_error = sink->open_error().empty() || !ec ? sink->open_error() : dir + ": " + ec.message();
  }
  // The formatter ends each line with \n and writes times in local time.
  auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::local, "\n");
  // Each line reads as the date, the time with milliseconds after a comma, the level in brackets,
  // then the message.
  formatter->add_flag<LevelNameFlag>('*').set_pattern("%Y-%m-%d %H:%M:%S,%e [%*] %v");
  sink->set_formatter(std::move(formatter));
  auto logger = std::make_shared<spdlog::logger>(unique_logger_name(), std::move(sink));
  logger->set_level(spdlog::level::info);
  return logger;
}

void log_start_lines(const tavoru::engine::Logger& logger) {
  tavoru::engine::log_info(logger, "========「" + std::string(kProductName) + "」を起動しました ========");
  tavoru::engine::log_info(logger, kVersionText);
  tavoru::engine::log_info(logger, kCopyright);
}

tavoru::engine::Logger initialize_logger(std::string* open_error) {
  auto logger = make_file_logger(std::string(kLogDirPath), std::string(kLogFileStem), kLogMaxBytes, kLogBackups,
                                 open_error);
  log_start_lines(logger);
  return logger;
}

}  // namespace tavoru::app
