#pragma once
// Limits a user or a test may set through the environment.
#include <cstdint>

namespace tavoru::engine {

// The positive whole number in the environment variable name; fallback when
// it is unset, empty, zero or not such a number.
std::uint64_t positive_setting(const char* name, std::uint64_t fallback);

}  // namespace tavoru::engine
