#include "tavoru_engine/dataset/dataset_check.h"

#include <algorithm>
#include <fstream>

namespace tavoru::engine {

std::optional<std::string> implausible_table(const CsvLines& lines, std::size_t field_count, std::size_t previous_rows) {
  // Published files never quote a comma, so counting commas counts fields.
  const std::size_t commas = field_count - 1;
  std::size_t rows = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines.line(i);
    // A blank line holds no row; the build passes over it.
    if (line.empty()) continue;
    if (static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) != commas) {
      return "line " + std::to_string(i + 1) + " does not have " + std::to_string(field_count) + " fields";
    }
    ++rows;
  }
  if (rows == 0) return "the table has no lines";
  // The published tables change by a few percent a month; half of them gone
  // is a broken file.
  if (rows * 2 < previous_rows) {
    return std::to_string(rows) + " lines where the previous copy had " + std::to_string(previous_rows);
  }
  return std::nullopt;
}

std::size_t count_file_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::size_t count = 0;
  char last = '\n';
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    count += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
    last = buffer[n - 1];
  }
  return last == '\n' ? count : count + 1;
}

}  // namespace tavoru::engine
