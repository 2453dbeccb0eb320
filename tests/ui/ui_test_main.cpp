// The GUI tests need one QApplication, configured like the program's.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/app_look.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  tavoru::ui::configure_application(application);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
