#include "ui/search_rows.h"

#include <algorithm>

namespace tavoru::ui {

std::size_t first_position_shown(std::size_t position, std::size_t page) {
  // The line after the row just looked up shows the row that comes next.
  const std::size_t lead = page >= 2 ? page - 2 : 0;
  return std::max(position, lead) - lead;
}

std::vector<app::DisplayRow> rows_around(std::size_t position, const app::SearchedRows& rows, std::size_t page) {
  const std::size_t first = first_position_shown(position, page);
  const std::size_t last = std::min(rows.size(), first + page);
  std::vector<app::DisplayRow> shown;
  for (std::size_t p = first; p < last; ++p) shown.push_back(rows.at(p));
  return shown;
}

}  // namespace tavoru::ui
