#pragma once
// A search's checkpoints written on a thread of their own while the lookups go
// on. The log reads as if one thread did everything: lines logged while a
// checkpoint is being written wait until the checkpoint has logged its own.
#include <atomic>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/list/address_list.h"
#include "app/search/checkpoint_schedule.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

class CheckpointWriter {
 public:
  // Each write ended is told to schedule (from the calling thread); every
  // checkpoint is written to path.
  CheckpointWriter(tavoru::engine::Logger logger, CheckpointSchedule& schedule, std::filesystem::path path);
  CheckpointWriter(const CheckpointWriter&) = delete;
  CheckpointWriter& operator=(const CheckpointWriter&) = delete;
  // Waits for the write in flight. Lines still held back are dropped: only an
  // exception ends a search without finish.
  ~CheckpointWriter();

  // Writes list, the state after count rows, to the checkpoint's path once the
  // previous write has ended.
  void start(AddressList list, std::size_t count);
  // Logs line now, or after the write in flight.
  void log(std::string line);
  // Takes note of a write that has ended: tells the schedule, logs the lines held back.
  void poll();
  // Waits for the write in flight, then as poll. An exception of the write is thrown here.
  void finish();

 private:
  void write(AddressList list);
  void ended();

  tavoru::engine::Logger logger_;
  CheckpointSchedule& schedule_;
  std::filesystem::path path_;
  std::thread thread_;
  std::atomic<bool> done_{false};
  std::exception_ptr error_;
  std::size_t count_ = 0;
  CheckpointSchedule::TimePoint began_;
  CheckpointSchedule::TimePoint ended_;
  std::vector<std::string> held_;
};

}  // namespace tavoru::app
