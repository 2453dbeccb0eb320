#pragma once
// The application: configures the window, owns the logger, builds the root widget, runs the event loop and stops in
// order. Needs a QApplication (configured by configure_application) to exist.
#include <QString>

#include <memory>

#include "tavoru_engine/logging.h"

namespace tavoru::ui {

class RootWidget;

inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;

class MainApp {
 public:
  // Window title and icon, the logger with its start lines and the working folder "__data".
  MainApp();
  ~MainApp();
  MainApp(const MainApp&) = delete;
  MainApp& operator=(const MainApp&) = delete;

  // Creates the window's root widget: 800 × 600 and no smaller, resizable, titled, with its icon.
  RootWidget* build();
  // Window closed: a running search is asked to stop; returns once every worker has finished.
  void on_stop();
  // build, show, event loop, on_stop; the event loop's exit code.
  int run();

  static tavoru::engine::Logger start_logger();
  const tavoru::engine::Logger& logger() const { return logger_; }
  RootWidget* root() const { return root_.get(); }

 private:
  tavoru::engine::Logger logger_;
  std::unique_ptr<RootWidget> root_;
};

}  // namespace tavoru::ui
