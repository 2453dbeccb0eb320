// When a search writes its working file: every 10,000 rows up to 100,000
// rows; beyond, as far apart as keeps writing under a tenth of the run.
#include "app/search/checkpoint_schedule.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::CheckpointSchedule;
using namespace std::chrono_literals;

const CheckpointSchedule::TimePoint kStart{};

TEST(CheckpointSchedule, EveryTenThousandRowsUpToAHundredThousand) {
  CheckpointSchedule schedule(100000, kStart);
  schedule.written(10000, kStart + 1s, kStart + 30s);  // however long writing took
  EXPECT_TRUE(schedule.is_due(20000, kStart + 30s));
  EXPECT_FALSE(schedule.is_due(20001, kStart + 1000s));
  EXPECT_TRUE(schedule.is_due(100000, kStart + 30s));
}

TEST(CheckpointSchedule, LongListsKeepWritingUnderATenth) {
  struct Case {
    const char* what;
    std::size_t count;
    CheckpointSchedule::TimePoint now;
    bool due;
  };
  // The last checkpoint: after 50,000 rows, written from 10 s to 12 s.
  const Case cases[] = {
      {"nine times the write since", 70000, kStart + 30s, true},
      {"less than nine times", 70000, kStart + 29s, false},
      {"under 10,000 rows since", 59999, kStart + 100s, false},
      {"a minute of lookups at most", 60000, kStart + 72s, true},
  };
  for (const Case& c : cases) {
    CheckpointSchedule schedule(1000000, kStart);
    EXPECT_TRUE(schedule.is_due(10000, kStart + 1ms)) << "the first one measures the write";
    schedule.written(50000, kStart + 10s, kStart + 12s);
    EXPECT_EQ(schedule.is_due(c.count, c.now), c.due) << c.what;
  }
  CheckpointSchedule slow(1000000, kStart);
  slow.written(50000, kStart, kStart + 10s);  // 90 s of lookups would be due, the cap comes first
  EXPECT_TRUE(slow.is_due(60000, kStart + 70s));
  EXPECT_FALSE(slow.is_due(60000, kStart + 69s));
}

}  // namespace
