#include "app/search/checkpoint_schedule.h"

namespace tavoru::app {

bool CheckpointSchedule::is_due(std::size_t count, TimePoint now) const {
  if (total_ <= kEvenCheckpointsUpTo) return count % kCheckpointRows == 0;
  if (count - last_count_ < kCheckpointRows) return false;
  // Nine parts of lookups to each part of writing.
  const auto since = now - last_end_;
  return since >= 9 * last_cost_ || since >= kMaxGap;
}

void CheckpointSchedule::written(std::size_t count, TimePoint began, TimePoint ended) {
  last_count_ = count;
  last_end_ = ended;
  last_cost_ = ended - began;
}

}  // namespace tavoru::app
