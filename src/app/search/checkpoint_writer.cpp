/*
 * Writes each checkpoint on a thread of its own. start joins any earlier write and launches the
 * next one with a snapshot list; write records the end time or the exception and then sets done_.
 * poll and finish run on the search thread: they join the finished thread, report its timing to
 * the schedule and log the lines held back meanwhile.
 */
#include "app/search/checkpoint_writer.h"

#include <utility>

#include "app/files/working_file.h"

namespace tavoru::app {

CheckpointWriter::CheckpointWriter(tavoru::engine::Logger logger, CheckpointSchedule& schedule,
                                   std::filesystem::path path)
    : logger_(std::move(logger)), schedule_(schedule), path_(std::move(path)) {}

CheckpointWriter::~CheckpointWriter() {
  if (thread_.joinable()) thread_.join();
}

void CheckpointWriter::start(AddressList list, std::size_t count) {
  finish();
  count_ = count;
  began_ = tavoru::engine::Clock::now();
  // Cleared before the thread starts. The release store in write and the acquire load in poll make
  // ended_ and error_ visible once done_ reads true.
  done_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this, snapshot = std::move(list)]() mutable { write(std::move(snapshot)); });
}

void CheckpointWriter::write(AddressList list) {
  try {
    // A failed checkpoint is only logged by the writer; the search goes on.
    save_working_file(list, logger_, path_);
  } catch (...) {
    error_ = std::current_exception();
  }
  ended_ = tavoru::engine::Clock::now();
  done_.store(true, std::memory_order_release);
}

void CheckpointWriter::log(std::string line) {
  poll();
  if (thread_.joinable()) {
    held_.push_back(std::move(line));
  } else {
    tavoru::engine::log_info(logger_, line);
  }
}

void CheckpointWriter::poll() {
  if (thread_.joinable() && done_.load(std::memory_order_acquire)) ended();
}

void CheckpointWriter::finish() {
  if (thread_.joinable()) ended();
}

void CheckpointWriter::ended() {
  thread_.join();
  // A rethrown error leaves the schedule untold and the held lines unlogged.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  schedule_.written(count_, began_, ended_);
  for (const std::string& line : held_) tavoru::engine::log_info(logger_, line);
  held_.clear();
}

}  // namespace tavoru::app
