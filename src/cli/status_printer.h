#pragma once
// The search's status texts on standard error. On a terminal one live line is
// redrawn in place; otherwise (a file, a pipe) each stage gets one line and
// the per-row progress only at stages, so that a log of the run stays short.
#include <functional>
#include <string>

namespace tavoru::cli {

class StatusPrinter {
 public:
  enum class Mode { kQuiet, kLines, kTerminal };
  using Writer = std::function<void(const std::string&)>;

  // columns: the terminal's width, or 0 to ask the terminal at every redraw.
  StatusPrinter(Mode mode, Writer write, int columns = 0);

  // The mode for standard error: kTerminal when it is a terminal (and TERM is
  // not "dumb"), kLines otherwise, kQuiet when quiet.
  static Mode mode_for_stderr(bool quiet);

  // A status text of the driver or the searchers (lines separated by "\n").
  void show(const std::string& text);
  // Ends the live line, or prints the progress not printed yet.
  void finish();

 private:
  void redraw(const std::string& line);
  int columns() const;

  Mode mode_;
  Writer write_;
  int columns_;
  int drawn_rows_ = 0;           // terminal rows the live line takes
  std::string pending_progress_;  // kLines: the last progress text, not printed yet
};

// The texts of one status joined into one line.
std::string one_line(const std::string& text);
// Terminal columns text takes: 2 for wide and full-width characters, else 1.
int display_width(const std::string& text);

}  // namespace tavoru::cli
