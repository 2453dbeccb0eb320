#pragma once
// The vocabulary every component uses to report: the log sink, the status
// callback, finish lines ("message[HH:MM:SS.mmm]") and failure line pairs.
#include <spdlog/logger.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavoru::engine {

// The application logger; an empty pointer means "log nothing".
using Logger = std::shared_ptr<spdlog::logger>;
// Replaces the text of the status area; an empty function shows nothing.
using StatusCallback = std::function<void(const std::string&)>;
using Clock = std::chrono::steady_clock;

// Elapsed time as text. span: seconds (>= 0); decimal_places 0..3; pattern 0 (":" ":" "."),
// 1 ("°" "'" "\""), 2 ("h" "m" "s"). Truncates, never rounds up.
std::string timespan_to_string(double span, bool include_hour = true, int decimal_places = 3, int pattern = 0);

// Seconds elapsed since start on the monotonic clock.
double seconds_since(Clock::time_point start);

// msg + "[" + elapsed in the default form + "]".
std::string finish_line(std::string_view msg, Clock::time_point start);

void log_info(const Logger& logger, std::string_view message);
void log_error(const Logger& logger, std::string_view message);
// Writes the finish line of a timed step at level INFO.
void log_finish(const Logger& logger, std::string_view msg, Clock::time_point start);
// What failed, in this program's terms.
enum class FailureKind {
  file,          // a file or folder could not be read, written or moved
  file_missing,  // the file to read does not exist
  decode,        // the bytes are not text in the expected encoding
  archive,       // the archive is damaged or no ZIP archive
  http,          // the server answered with an error status
  network,       // the server could not be reached or the transfer broke off
  memory,        // memory ran out
  invalid_data,  // the text is not a table of the published layout
  encode,        // the text cannot be written in the chosen encoding
  clipboard,     // the clipboard could not be read or written
  parse,         // the pasted text is not a table
  unexpected,    // an exception nobody expected ended the work
  other,         // any other failure of a copy to the clipboard
};

// The word a failure line writes for a kind; the log has always shown these names.
std::string_view failure_kind_name(FailureKind kind);

// A failure: the message, then "{kind} : {detail}", both at level ERROR.
void log_failure(const Logger& logger, std::string_view message, FailureKind kind, std::string_view detail);

inline void show_status(const StatusCallback& display_status, const std::string& text) {
  if (display_status) display_status(text);
}

// 1234567 → "1,234,567".
std::string with_thousands(std::uint64_t n);
// value with a fixed number of decimals, rounded as printf does.
std::string fixed_decimals(double value, int decimals);

}  // namespace tavoru::engine
