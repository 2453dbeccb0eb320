#include "ui/search_rows.h"

#include <algorithm>

namespace tavoru::ui {

std::size_t first_position_shown(std::size_t position) { return std::max<std::size_t>(position, 6) - 6; }

std::vector<app::DisplayRow> rows_around(std::size_t position, const app::SearchedRows& rows) {
  const std::size_t first = first_position_shown(position);
  const std::size_t last = std::min(rows.size(), std::max<std::size_t>(position, 6) + 2);
  std::vector<app::DisplayRow> shown;
  for (std::size_t p = first; p < last; ++p) shown.push_back(rows.at(p));
  return shown;
}

}  // namespace tavoru::ui
