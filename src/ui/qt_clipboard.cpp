/*
 * Reads and writes the system clipboard's text through Qt, reporting failure both as the return
 * value and as a message in the optional error string. Reads call the clipboard from the calling
 * thread. A write made off the UI thread is posted through the dispatcher, and the caller blocks
 * on the shared state's condition variable until the posted write sets done or close() sets
 * closed.
 */
#include "ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavoru::ui {

namespace {

bool write_clipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  clipboard->setText(QString::fromStdString(text));
  return true;
}

}  // namespace

QtClipboard::QtClipboard() = default;

std::optional<std::string> QtClipboard::get_text(std::string* error) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr || !data->hasText()) {
    if (error != nullptr) *error = "the clipboard holds no text";
    return std::nullopt;
  }
  return data->text().toStdString();
}

bool QtClipboard::set_text(const std::string& text, std::string* error) {
  auto fail = [error](const char* why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (ui_.is_ui_thread()) return write_clipboard(text) || fail("the system has no clipboard");

  auto write = std::make_shared<Write>();
  // The posted lambda holds state and write by shared pointer, so they stay alive even if the
  // waiting caller has already returned.
  ui_.run([state = state_, write, text] {
    const bool written = write_clipboard(text);
    std::lock_guard<std::mutex> lock(state->mutex);
    write->written = written;
    write->done = true;
    state->changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(state_->mutex);
  // The wait ends on either flag. Checking done first below means a write that finished just
  // before close still counts as written.
  state_->changed.wait(lock, [&] { return write->done || state_->closed; });
  if (!write->done) return fail("the window closed before the clipboard was written");
  return write->written || fail("the system has no clipboard");
}

void QtClipboard::close() {
  // The dispatcher is closed first so that no queued write can run after this. Then the waiters
  // are woken under the lock and find closed set.
  ui_.close();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->closed = true;
  state_->changed.notify_all();
}

}  // namespace tavoru::ui
