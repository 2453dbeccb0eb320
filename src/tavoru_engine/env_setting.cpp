/*
 * Reads a positive decimal count from an environment variable, falling back to a given value when
 * it is unset or rejected.
 */
#include "tavoru_engine/env_setting.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tavoru::engine {

std::uint64_t positive_setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr) return fallback;
  const char* end = text + std::strlen(text);
  std::uint64_t value = 0;
  const auto [stop, ec] = std::from_chars(text, end, value);
  // from_chars must consume the whole text, so "", "0", "+5", " 5", "12k" and values above 2^64-1
  // all give fallback.
  return ec == std::errc() && stop == end && value > 0 ? value : fallback;
}

}  // namespace tavoru::engine
