#include <QApplication>

#include "ui/app_look.h"
#include "ui/main_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ui::configure_application(application);
  ui::MainApp app;
  return app.run();
}
