#pragma once
// The worker threads of one screen: every long task runs on a new thread, and
// join_all() waits for all of them, so the process (and the screen) ends only
// after its tasks have finished.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace tavoru::ui {

class TaskThreads {
 public:
  TaskThreads() = default;
  ~TaskThreads();  // joins
  TaskThreads(const TaskThreads&) = delete;
  TaskThreads& operator=(const TaskThreads&) = delete;

  // Starts task on a new thread. An exception escaping the task is swallowed
  // here so that it cannot end the process; tasks report their own failures.
  void start(std::function<void()> task);
  // Waits for every task started so far.
  void join_all();
  // Tasks still running.
  std::size_t running() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void join_finished();  // under mutex_

  mutable std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace tavoru::ui
