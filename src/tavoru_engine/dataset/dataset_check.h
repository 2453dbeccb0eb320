#pragma once
// The check a freshly downloaded table must pass before it is trusted: a
// truncated, empty or re-laid-out file must not replace a good copy.
#include <cstddef>
#include <optional>
#include <string>

#include "tavoru_engine/dataset/csv_lines.h"

namespace tavoru::engine {

// Why lines are not a plausible copy of a dataset whose lines have
// field_count fields, when the previous copy had previous_rows lines (0: none);
// absent when they are.
std::optional<std::string> implausible_table(const CsvLines& lines, std::size_t field_count, std::size_t previous_rows);

// The number of lines of a file (0 when it cannot be read).
std::size_t count_file_lines(const std::string& path);

}  // namespace tavoru::engine
