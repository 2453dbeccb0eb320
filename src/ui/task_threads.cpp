/*
 * Runs each task on its own std::thread and keeps every thread in a list with a shared done flag,
 * which the thread sets when its task returns or throws. Finished threads are joined lazily on the
 * next start. join_all takes the whole list under the lock and joins the threads outside it.
 */
#include "ui/task_threads.h"

namespace tavoru::ui {

TaskThreads::~TaskThreads() { join_all(); }

void TaskThreads::start(std::function<void()> task) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([task = std::move(task), done] {
    try {
      task();
    } catch (...) {
    }
    done->store(true);
  });
  std::lock_guard<std::mutex> lock(mutex_);
  join_finished();
  workers_.push_back({std::move(thread), std::move(done)});
}

void TaskThreads::join_finished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void TaskThreads::join_all() {
  std::list<Worker> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  // Joining outside the lock lets a running task call start or running meanwhile without
  // deadlocking.
  for (Worker& worker : workers) worker.thread.join();
}

std::size_t TaskThreads::running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t count = 0;
  for (const Worker& worker : workers_) count += worker.done->load() ? 0 : 1;
  return count;
}

}  // namespace tavoru::ui
