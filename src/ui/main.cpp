#include <QApplication>

#include "ui/app_look.h"
#include "ui/main_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tavoru::ui::configure_application(application);
  tavoru::ui::MainApp app;
  return app.run();
}
