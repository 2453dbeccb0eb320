/*
 * Picks the worker thread count: TAVORU_THREADS when it parses to a number from 1 to 1024,
 * otherwise the hardware concurrency, and never less than 1.
 */
#include "app/ordered_work.h"

#include <cstdlib>
#include <string>

namespace tavoru::app {

unsigned default_thread_count() {
  if (const char* setting = std::getenv("TAVORU_THREADS")) {
    try {
      const unsigned long threads = std::stoul(setting);
      if (threads > 0 && threads <= 1024) return static_cast<unsigned>(threads);
    } catch (const std::exception&) {
      // Not a number: as if unset.
    }
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace tavoru::app
