#include "cli/status_printer.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <unicode/uchar.h>

#include <cstdlib>
#include <string_view>

#include "tavoru_engine/text/utf8.h"

namespace tavoru::cli {

namespace {

// The driver's per-row progress texts begin so (normal and completion mode);
// every other status text is a stage.
bool is_row_progress(const std::string& text) {
  return text.starts_with("住所リストの全 ") || text.starts_with("【 補完モード 】 ");
}

}  // namespace

std::string one_line(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

int display_width(const std::string& text) {
  int width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = tavoru::engine::utf8::next(text, i);
    const auto ea = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH);
    width += (ea == U_EA_WIDE || ea == U_EA_FULLWIDTH) ? 2 : 1;
  }
  return width;
}

StatusPrinter::StatusPrinter(Mode mode, Writer write, int columns)
    : mode_(mode), write_(std::move(write)), columns_(columns) {}

StatusPrinter::Mode StatusPrinter::mode_for_stderr(bool quiet) {
  if (quiet) return Mode::kQuiet;
  const char* term = std::getenv("TERM");
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  return ::isatty(STDERR_FILENO) && !dumb ? Mode::kTerminal : Mode::kLines;
}

int StatusPrinter::columns() const {
  if (columns_ > 0) return columns_;
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 0;  // unknown: a line is taken to fit
}

void StatusPrinter::show(const std::string& text) {
  switch (mode_) {
    case Mode::kQuiet:
      return;
    case Mode::kTerminal:
      redraw(one_line(text));
      return;
    case Mode::kLines:
      if (is_row_progress(text)) {
        pending_progress_ = text;
        return;
      }
      // A stage after rows were searched: first where the rows stand.
      finish();
      if (!text.empty()) write_(one_line(text) + "\n");
      return;
  }
}

void StatusPrinter::redraw(const std::string& line) {
  // A line wider than the terminal wraps; go back to its first row before
  // clearing, so that each redraw replaces the whole of the last one.
  std::string out;
  if (drawn_rows_ > 1) out += "\x1b[" + std::to_string(drawn_rows_ - 1) + "A";
  out += "\r\x1b[J" + line;
  const int width = display_width(line);
  const int cols = columns();
  drawn_rows_ = width == 0 ? 0 : cols > 0 ? (width + cols - 1) / cols : 1;
  write_(out);
}

void StatusPrinter::finish() {
  if (mode_ == Mode::kTerminal && drawn_rows_ > 0) {
    write_("\n");
    drawn_rows_ = 0;
  }
  if (mode_ == Mode::kLines && !pending_progress_.empty()) {
    write_(one_line(pending_progress_) + "\n");
    pending_progress_.clear();
  }
}

}  // namespace tavoru::cli
