#pragma once
// Runs screen changes on the UI thread. Called on the UI thread, a change runs
// at once; called from a worker, it is queued and runs later on the UI thread,
// in the order that worker asked. After close() (or destruction) nothing runs
// any more, so a worker that outlives its screen cannot reach a destroyed widget.
#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tavoru::ui {

class UiDispatcher {
 public:
  // Changes that only their latest request matters for: a search reports its
  // progress faster than anyone reads it.
  enum class Slot { kStatus, kRows };

  UiDispatcher();  // on the UI thread
  ~UiDispatcher();
  UiDispatcher(const UiDispatcher&) = delete;
  UiDispatcher& operator=(const UiDispatcher&) = delete;

  // Any thread.
  void run(std::function<void()> change);
  // Like run, but a change of the slot that is still waiting to run is
  // replaced by this one, which runs in its place in the queue. On the UI
  // thread the change runs at once and a waiting one of the slot is dropped:
  // it was asked earlier. So the UI draws only the latest request of a slot,
  // and always the last one.
  void run_latest(Slot slot, std::function<void()> change);
  // UI thread: drops pending changes and refuses new ones.
  void close();
  bool is_ui_thread() const;

 private:
  struct State {
    std::mutex mutex;
    std::atomic<bool> closed{false};
    std::array<std::function<void()>, 2> latest;  // per slot; empty when none waits
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  QObject context_;  // lives on the UI thread; its queued calls die with it
};

}  // namespace tavoru::ui
