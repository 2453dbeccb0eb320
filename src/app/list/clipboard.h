#pragma once
// The system clipboard as the list operations see it. The GUI supplies an
// implementation backed by its toolkit's clipboard; tests supply a fake.
#include <optional>
#include <string>

namespace tavoru::app {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text in UTF-8, or absent when the clipboard cannot be read
  // or holds no text; error (when given) then receives the reason.
  // Called on the UI thread.
  virtual std::optional<std::string> get_text(std::string* error) = 0;

  // Replaces the clipboard's content with text (UTF-8). False on failure, with
  // the reason in error (when given). Called from the copy task's worker
  // thread: an implementation whose toolkit needs the UI thread must carry the
  // call over to it. If it waits there for the outcome, the UI thread must not
  // block on joining the copy task (it would wait for itself); it should keep
  // handling events until the task has ended.
  virtual bool set_text(const std::string& text, std::string* error) = 0;
};

}  // namespace tavoru::app
