#pragma once
// Which rows the list view shows while a search runs: it follows the row just
// looked up, which from the seventh row on is the seventh of the eight lines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/address_list.h"
#include "app/search_progress.h"

namespace tavoru::ui {

// The position (0-based) of the first row shown when the row at position has been looked up.
std::size_t first_position_shown(std::size_t position);

// The rows first_position_shown(position) … position + 1 (up to eight), as the search has filled them in.
std::vector<app::DisplayRow> rows_around(std::size_t position, const app::SearchedRows& rows);

}  // namespace tavoru::ui
