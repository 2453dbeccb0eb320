#pragma once
// State shared by the UI thread and the search task. Every field is atomic:
// the search task reads and writes some of them while the UI thread runs.
#include <atomic>
#include <cstdint>

#include "app/enums.h"

namespace tavoru::app {

struct SharedVars {
  std::atomic<SearchType> current_search_type{SearchType::kToZipcode};
  // The `row` value of the top row shown in the list view.
  std::atomic<std::int64_t> row_index{0};
  std::atomic<bool> is_subthread_running{false};
  std::atomic<bool> is_abort{false};
  std::atomic<bool> is_insert_hyphen{true};
};

}  // namespace tavoru::app
