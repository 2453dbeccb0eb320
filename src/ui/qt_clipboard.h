#pragma once
// The system clipboard through Qt. Qt's clipboard belongs to the UI thread:
// reads happen there, and a write from the copy task's worker is carried over
// to the UI thread, where the worker waits for it. close() (window closing)
// releases a waiting worker with a failure, so that the UI thread can join the
// copy task without waiting for itself.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/list/clipboard.h"
#include "ui/ui_dispatcher.h"

namespace tavoru::ui {

class QtClipboard : public app::Clipboard {
 public:
  QtClipboard();  // on the UI thread

  std::optional<std::string> get_text(std::string* error) override;
  bool set_text(const std::string& text, std::string* error) override;

  // UI thread: writes not yet carried out fail, and so do later ones.
  void close();

 private:
  struct Write {
    bool done = false;
    bool written = false;
  };
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  UiDispatcher ui_;
};

}  // namespace tavoru::ui
