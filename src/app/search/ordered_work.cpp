#include "app/search/ordered_work.h"

#include "tavoru_engine/env_setting.h"

namespace tavoru::app {

unsigned default_thread_count() {
  // Too many threads is as if unset, like any value that is not such a number.
  if (const std::uint64_t threads = engine::positive_setting("TAVORU_THREADS", 0); threads > 0 && threads <= kMaxThreads) {
    return static_cast<unsigned>(threads);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace tavoru::app
