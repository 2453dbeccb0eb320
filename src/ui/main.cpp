/*
 * Creates the QApplication, sets the app folders from the inputs read and configures the look,
 * then returns the exit code of MainApp's run.
 */
#include <QApplication>

#include "app/app_folders.h"
#include "ui/app_look.h"
#include "ui/main_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // This must come before MainApp, whose constructor creates app_folders().working.
  tavoru::app::set_app_folders(tavoru::app::choose_folders(tavoru::app::read_folder_inputs()));
  tavoru::ui::configure_application(application);
  tavoru::ui::MainApp app;
  return app.run();
}
