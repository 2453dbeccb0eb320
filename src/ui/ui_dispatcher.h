#pragma once
// Runs screen changes on the UI thread. Called on the UI thread, a change runs
// at once; called from a worker, it is queued and runs later on the UI thread,
// in the order that worker asked. After close() (or destruction) nothing runs
// any more, so a worker that outlives its screen cannot reach a destroyed widget.
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ui {

class UiDispatcher {
 public:
  UiDispatcher();  // on the UI thread
  ~UiDispatcher();
  UiDispatcher(const UiDispatcher&) = delete;
  UiDispatcher& operator=(const UiDispatcher&) = delete;

  // Any thread.
  void run(std::function<void()> change);
  // UI thread: drops pending changes and refuses new ones.
  void close();
  bool is_ui_thread() const;

 private:
  struct State {
    std::mutex mutex;
    std::atomic<bool> closed{false};
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  QObject context_;  // lives on the UI thread; its queued calls die with it
};

}  // namespace ui
