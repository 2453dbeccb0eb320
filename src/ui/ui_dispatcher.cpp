#include "ui/ui_dispatcher.h"

#include <QThread>

namespace ui {

UiDispatcher::UiDispatcher() = default;

UiDispatcher::~UiDispatcher() { close(); }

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

void UiDispatcher::close() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->closed = true;
}

}  // namespace ui
