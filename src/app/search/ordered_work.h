#pragma once
// Work spread over threads whose results are taken in order: items are
// computed in chunks on a pool of std::thread, and the calling thread hands
// each result to commit strictly by index, so whatever commit does (writing
// the list, logging, reporting) happens exactly as a single thread would do it.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tavoru::app {

// The most threads a search may be given.
inline constexpr unsigned kMaxThreads = 1024;

// Threads a search uses: TAVORU_THREADS when it is a number from 1 to
// kMaxThreads, else one per hardware thread.
unsigned default_thread_count();

// Calls commit(i, compute(i)) for i = 0, 1, … count - 1 in that order on the
// calling thread, compute running on `threads` threads (on the calling thread
// itself when threads <= 1). commit returning false stops the run: nothing
// after i is committed and the pool stops taking work. Returns the number of
// items committed. An exception from compute is thrown again here.
template <class Result, class Compute, class Commit>
std::size_t run_in_order(std::size_t count, unsigned threads, Compute compute, Commit commit) {
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Result result = compute(i);
      if (!commit(i, result)) return i + 1;
    }
    return count;
  }
  // Chunks keep the locking rare; the window bounds how far the pool runs
  // ahead of the commits, and so the results held in memory.
  constexpr std::size_t kChunk = 256;
  const std::size_t chunks = (count + kChunk - 1) / kChunk;
  const std::size_t window = 4 * static_cast<std::size_t>(threads);
  struct Slot {
    std::vector<Result> results;
    std::exception_ptr error;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable ready_changed;
  std::condition_variable room_changed;
  std::size_t next_chunk = 0;
  std::size_t committed_chunks = 0;
  bool quit = false;

  auto work = [&] {
    for (;;) {
      std::size_t chunk = 0;
      {
        std::unique_lock lock(mutex);
        room_changed.wait(lock, [&] { return quit || next_chunk >= chunks || next_chunk < committed_chunks + window; });
        if (quit || next_chunk >= chunks) return;
        chunk = next_chunk++;
      }
      Slot done;
      try {
        const std::size_t end = std::min(count, (chunk + 1) * kChunk);
        done.results.reserve(end - chunk * kChunk);
        for (std::size_t i = chunk * kChunk; i < end; ++i) done.results.push_back(compute(i));
      } catch (...) {
        done.error = std::current_exception();
      }
      done.ready = true;
      {
        std::lock_guard lock(mutex);
        slots[chunk % window] = std::move(done);
      }
      ready_changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  auto stop_pool = [&] {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    room_changed.notify_all();
    for (auto& thread : pool) thread.join();
  };
  try {
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      Slot slot;
      {
        std::unique_lock lock(mutex);
        ready_changed.wait(lock, [&] { return slots[chunk % window].ready; });
        slot = std::move(slots[chunk % window]);
        slots[chunk % window] = Slot();
      }
      if (slot.error) std::rethrow_exception(slot.error);
      for (std::size_t k = 0; k < slot.results.size(); ++k) {
        const std::size_t i = chunk * kChunk + k;
        if (!commit(i, slot.results[k])) {
          stop_pool();
          return i + 1;
        }
      }
      {
        std::lock_guard lock(mutex);
        ++committed_chunks;
      }
      room_changed.notify_all();
    }
  } catch (...) {
    stop_pool();
    throw;
  }
  stop_pool();
  return count;
}

}  // namespace tavoru::app
