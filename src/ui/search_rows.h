#pragma once
// Which rows the list view shows while a search runs: it follows the row just
// looked up, which once the page has filled is the second-to-last line of the
// page (the seventh of eight lines in the 800 × 600 window).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/list/address_list.h"
#include "app/search/search_progress.h"

namespace tavoru::ui {

// The position (0-based) of the first row shown, on a page of page lines, when
// the row at position has been looked up.
std::size_t first_position_shown(std::size_t position, std::size_t page);

// The rows first_position_shown(position, page) onwards (up to page), as the search has filled them in.
std::vector<app::DisplayRow> rows_around(std::size_t position, const app::SearchedRows& rows, std::size_t page);

}  // namespace tavoru::ui
