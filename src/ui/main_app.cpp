#include "ui/main_app.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <system_error>

#include "app/app_logger.h"
#include "app/app_folders.h"
#include "app/constants.h"
#include "app/resource_path.h"
#include "tavoru_engine/files/atomic_file.h"
#include "ui/main_screen.h"
#include "ui/root_widget.h"

namespace tavoru::ui {

MainApp::MainApp() {
  QIcon icon(QString::fromStdString(app::get_resource_path("images/favicon.ico")));
  if (icon.isNull()) icon = QIcon(QString::fromStdString(app::get_resource_path("images/image_512.png")));
  QApplication::setWindowIcon(icon);
  logger_ = start_logger();
  std::error_code ec;  // an existing folder is fine; a failure shows later, when the folder is used
  std::filesystem::create_directories(app::app_folders().working, ec);
  // What a killed run (this application's or a command-line search) left half-written.
  tavoru::engine::remove_stale_temporaries(app::app_folders().working);
}

MainApp::~MainApp() {
  if (root_) root_->main_screen()->stop_tasks();
}

tavoru::engine::Logger MainApp::start_logger() { return app::initialize_logger(); }

RootWidget* MainApp::build() {
  root_ = std::make_unique<RootWidget>(logger_);
  root_->setWindowTitle(QString::fromUtf8(app::kProductName));
  // It starts at 800 × 600 and grows, maximised too: a taller list shows more rows.
  root_->setMinimumSize(kWindowWidth, kWindowHeight);
  root_->resize(kWindowWidth, kWindowHeight);
  return root_.get();
}

void MainApp::on_stop() {
  if (root_ && root_->main_screen()->searching()) root_->main_screen()->stop_search();
  tavoru::engine::log_info(logger_, "======== アプリを終了しました ========");
  if (root_) root_->main_screen()->stop_tasks();
}

int MainApp::run() {
  build()->show();
  const int code = QApplication::exec();
  on_stop();
  return code;
}

}  // namespace tavoru::ui
