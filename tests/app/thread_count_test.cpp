// The number of threads a search uses when the command line does not say:
// TAVORU_THREADS when it holds a number the option would take, else one per
// hardware thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/search/ordered_work.h"
#include "support/local_http_server.h"

namespace {

TEST(ThreadCount, FromTheSettingWhenItIsAUsableNumber) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const struct {
    const char* setting;
    unsigned threads;
  } cases[] = {
      {"3", 3}, {"1024", 1024}, {"0", hardware}, {"1025", hardware}, {"abc", hardware},
      {"4x", hardware}, {"-2", hardware}, {"", hardware},
  };
  for (const auto& c : cases) {
    const testsupport::ScopedEnv setting("TAVORU_THREADS", c.setting);
    EXPECT_EQ(tavoru::app::default_thread_count(), c.threads) << '"' << c.setting << '"';
  }
}

}  // namespace
