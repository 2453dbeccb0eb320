/*
 * Posts changes to the UI thread as queued calls on a QObject that lives there; every queued call
 * checks shared state before running. Each queued lambda holds that state by shared pointer, so it
 * still finds the closed flag after the dispatcher is gone. run_latest keeps at most one posted
 * call per slot: later requests only replace the waiting function, which that one call takes out
 * and runs.
 */
#include "ui/ui_dispatcher.h"

#include <QThread>

namespace tavoru::ui {

UiDispatcher::UiDispatcher() = default;

UiDispatcher::~UiDispatcher() { close(); }

// context_ is created with the dispatcher, so its thread is the one that built the dispatcher.
bool UiDispatcher::is_ui_thread() const { return QThread::currentThread() == context_.thread(); }

void UiDispatcher::run(std::function<void()> change) {
  if (is_ui_thread()) {
    if (!state_->closed) change();
    return;
  }
  // Posting under the lock: close() cannot complete while a post is half done.
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->closed) return;
  QMetaObject::invokeMethod(
      &context_,
      [state = state_, change = std::move(change)] {
        if (!state->closed) change();
      },
      Qt::QueuedConnection);
}

void UiDispatcher::run_latest(Slot slot, std::function<void()> change) {
  const auto index = static_cast<std::size_t>(slot);
  if (is_ui_thread()) {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      // Clearing the slot makes a call that was already posted find nothing, so the older change
      // is skipped.
      state_->latest[index] = nullptr;
    }
    if (!state_->closed) change();
    return;
  }
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->closed) return;
  std::function<void()>& waiting = state_->latest[index];
  const bool queued = static_cast<bool>(waiting);
  waiting = std::move(change);
  // A call is already queued and will pick up the replaced function, so no second post is made.
  if (queued) return;
  QMetaObject::invokeMethod(
      &context_,
      [state = state_, index] {
        std::function<void()> latest;
        {
          std::lock_guard<std::mutex> taken(state->mutex);
          latest.swap(state->latest[index]);
        }
        if (latest && !state->closed) latest();
      },
      Qt::QueuedConnection);
}

void UiDispatcher::close() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->closed = true;
  // Emptying the slots also frees the captured functions at once.
  for (auto& waiting : state_->latest) waiting = nullptr;
}

}  // namespace tavoru::ui
