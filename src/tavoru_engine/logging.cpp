/*
 * Turns elapsed seconds, counts and decimals into text, and writes info and error lines through an
 * optional spdlog logger; each writer does nothing when the pointer is empty. finish_line appends
 * the time since a start in timespan_to_string's default form, and log_finish writes that line at
 * info level. log_failure writes the message and then the kind's name with its detail, both as
 * errors.
 */
#include "tavoru_engine/logging.h"

#include <cmath>
#include <cstdio>

namespace tavoru::engine {

namespace {

// Pads to at least two digits; larger values keep all their digits, so 100 hours prints as 100.
std::string two_digits(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

}  // namespace

std::string timespan_to_string(double span, bool include_hour, int decimal_places, int pattern) {
  // NaN, infinite and negative spans print as zero time.
  if (!std::isfinite(span) || span < 0) span = 0;
  if (decimal_places < 0) decimal_places = 0;
  if (decimal_places > 3) decimal_places = 3;
  static const char* const kSeparators[3][3] = {
      {":", ":", "."}, {"\xC2\xB0", "'", "\""}, {"h", "m", "s"}};
  const auto& sep = kSeparators[(pattern >= 0 && pattern <= 2) ? pattern : 0];

  // The fraction is truncated: 1.9996 s with three places scales to 999.6, is kept as 999, and
  // prints 00:00:01.999, never 00:00:02.000.
  const double fraction = span - std::floor(span);
  const auto scaled = static_cast<long long>(fraction * std::pow(10.0, decimal_places));
  std::string fraction_text;
  if (decimal_places > 0) {
    char buf[16];
    // Zero-padded to the number of places: 0.0625 s with three places prints 062.
    std::snprintf(buf, sizeof buf, "%0*lld", decimal_places, scaled);
    fraction_text = buf;
  }
  // 3725.5 s gives 62 total minutes and 5 seconds; with hours, that prints as 01:02:05.500.
  const auto total_minutes = static_cast<long long>(std::floor(span / 60.0));
  const auto seconds = static_cast<long long>(span - 60.0 * static_cast<double>(total_minutes));

  std::string out;
  if (include_hour) {
    const long long hours = total_minutes / 60;
    out = two_digits(hours) + sep[0] + two_digits(total_minutes - 60 * hours) + sep[1] + two_digits(seconds);
  } else {
    // Without hours the minutes do not wrap at 60: 3725.5 s prints 62:05.500.
    out = two_digits(total_minutes) + sep[1] + two_digits(seconds);
  }
  if (decimal_places > 0) {
    out += sep[2] + fraction_text;
  } else if (pattern != 0) {
    out += sep[2];
  }
  return out;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string finish_line(std::string_view msg, Clock::time_point start) {
  return std::string(msg) + "[" + timespan_to_string(seconds_since(start)) + "]";
}

void log_info(const Logger& logger, std::string_view message) {
  // The message is passed as an argument, so braces in it are not read as format fields.
  if (logger) logger->info("{}", message);
}

void log_error(const Logger& logger, std::string_view message) {
  if (logger) logger->error("{}", message);
}

void log_finish(const Logger& logger, std::string_view msg, Clock::time_point start) {
  if (logger) logger->info("{}", finish_line(msg, start));
}

std::string_view failure_kind_name(FailureKind kind) {
  switch (kind) {
    case FailureKind::file: return "OSError";
    case FailureKind::file_missing: return "FileNotFoundError";
    case FailureKind::decode: return "UnicodeDecodeError";
    case FailureKind::archive: return "BadZipFile";
    case FailureKind::http: return "HTTPError";
    case FailureKind::network: return "URLError";
    case FailureKind::memory: return "MemoryError";
    case FailureKind::invalid_data: return "ValueError";
    case FailureKind::encode: return "UnicodeEncodeError";
    case FailureKind::clipboard: return "ClipboardError";
    case FailureKind::parse: return "ParserError";
    case FailureKind::unexpected: return "Exception";
    case FailureKind::other: return "Error";
  }
  // Reached only for a value outside the enumerators.
  return "OSError";
}

void log_failure(const Logger& logger, std::string_view message, FailureKind kind, std::string_view detail) {
  if (!logger) return;
  logger->error("{}", message);
  logger->error("{} : {}", failure_kind_name(kind), detail);
}

std::string with_thousands(std::uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  const std::size_t lead = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose count from the end is a multiple of three: for 1234567,
    // lead is 1 and commas go before indices 1 and 4.
    if (i != 0 && (i + 3 - lead) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string fixed_decimals(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

}  // namespace tavoru::engine
