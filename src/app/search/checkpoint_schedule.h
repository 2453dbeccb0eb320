#pragma once
// When a search writes its working file. Each checkpoint writes the whole list,
// so on long lists evenly spaced ones would cost more than the search itself.
#include <chrono>
#include <cstddef>

#include "tavoru_engine/logging.h"

namespace tavoru::app {

class CheckpointSchedule {
 public:
  using TimePoint = tavoru::engine::Clock::time_point;

  // Rows looked up between two checkpoints. Lists longer than
  // kEvenCheckpointsUpTo rows space them further apart as the file grows, so
  // that writing it stays under a tenth of the search, but never more than
  // kMaxGap of lookups apart.
  static constexpr std::size_t kCheckpointRows = 10000;
  static constexpr std::size_t kEvenCheckpointsUpTo = 100000;
  static constexpr std::chrono::seconds kMaxGap{60};

  // total: the rows to look up; start: when the lookups began.
  CheckpointSchedule(std::size_t total, TimePoint start) : total_(total), last_end_(start) {}

  // Whether a checkpoint is due once count rows are done, at now.
  bool is_due(std::size_t count, TimePoint now) const;
  // The checkpoint after count rows was written from began to ended.
  void written(std::size_t count, TimePoint began, TimePoint ended);

 private:
  std::size_t total_;
  std::size_t last_count_ = 0;
  TimePoint last_end_;
  tavoru::engine::Clock::duration last_cost_{};
};

}  // namespace tavoru::app
