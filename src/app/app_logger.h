#pragma once
// The application logger: "./logs/TAVORU.log", rotated at 1 MiB with 10 backups
// (TAVORU.log.1 … TAVORU.log.10), lines "YYYY-MM-DD HH:MM:SS,mmm [INFO] message".
#include <cstddef>
#include <string>

#include "tavoru_engine/logging.h"

namespace tavoru::app {

inline constexpr std::size_t kLogMaxBytes = 1024 * 1024;
inline constexpr int kLogBackups = 10;

// Creates the log folder and the logger, and writes the three start lines.
// A log file that cannot be opened (a folder in its place, no permission)
// leaves the log unwritten; open_error, when given, then says why, naming the
// file, and is empty otherwise.
tavoru::engine::Logger initialize_logger(std::string* open_error = nullptr);

// The same logger writing to dir/file_name.log, without the start lines; the
// building block of initialize_logger, used directly by tests.
tavoru::engine::Logger make_file_logger(const std::string& dir, const std::string& file_name,
                                std::size_t max_bytes = kLogMaxBytes, int backups = kLogBackups,
                                std::string* open_error = nullptr);

void log_start_lines(const tavoru::engine::Logger& logger);

}  // namespace tavoru::app
