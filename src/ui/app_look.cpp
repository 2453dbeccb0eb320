/*
 * Sets the look of the whole application: the Fusion style, a dark palette, and a bundled font at
 * kDefaultFontPixels. configure_application applies all three, and it returns the family that ends
 * up in use.
 */
#include "ui/app_look.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

#include "app/resource_path.h"

namespace tavoru::ui {

namespace {

QPalette dark_palette() {
  const QColor text(255, 255, 255);
  const QColor dimmed(128, 128, 128);
  QPalette p;
  p.setColor(QPalette::Window, QColor(36, 36, 40));
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, QColor(28, 28, 31));
  p.setColor(QPalette::AlternateBase, QColor(44, 44, 49));
  p.setColor(QPalette::ToolTipBase, QColor(60, 60, 66));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(68, 68, 76));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(255, 90, 90));
  p.setColor(QPalette::Light, QColor(96, 96, 104));
  p.setColor(QPalette::Midlight, QColor(78, 78, 86));
  p.setColor(QPalette::Mid, QColor(48, 48, 54));
  p.setColor(QPalette::Dark, QColor(26, 26, 29));
  p.setColor(QPalette::Shadow, QColor(12, 12, 14));
  p.setColor(QPalette::Highlight, QColor(64, 112, 196));
  p.setColor(QPalette::HighlightedText, text);
  p.setColor(QPalette::Link, QColor(0xc0, 0xb0, 0xff));
  p.setColor(QPalette::LinkVisited, QColor(0xc0, 0xb0, 0xff));
  // These disabled colours must come after the plain setColor calls above. Those calls set a role
  // for every colour group, so called later they would overwrite the disabled ones.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    p.setColor(QPalette::Disabled, role, dimmed);
  }
  p.setColor(QPalette::Disabled, QPalette::Button, QColor(52, 52, 58));
  p.setColor(QPalette::Disabled, QPalette::Base, QColor(40, 40, 44));
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 86));
  return p;
}

// Registers the bundled font file and adds its folder under the "fonts" search prefix. It returns
// the font's first family, or an empty string when the file cannot be added.
QString register_font() {
  const QString folder = QString::fromStdString(app::get_resource_path("VLGothic"));
  QDir::addSearchPath(QStringLiteral("fonts"), folder);
  const int id = QFontDatabase::addApplicationFont(folder + QStringLiteral("/VL-PGothic-Regular.ttf"));
  // addApplicationFont returns -1 when loading fails, and that case leads to the empty family.
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  return families.isEmpty() ? QString() : families.front();
}

}  // namespace

QString configure_application(QApplication& app) {
  // Mouse presses stay mouse presses (no touch emulation).
  QApplication::setAttribute(Qt::AA_SynthesizeTouchForUnhandledMouseEvents, false);
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setPalette(dark_palette());
  QFont font = QApplication::font();
  // When no family was registered, the default application font keeps its family and only its
  // pixel size changes.
  if (const QString family = register_font(); !family.isEmpty()) font.setFamilies({family});
  font.setPixelSize(kDefaultFontPixels);
  QApplication::setFont(font);
  return font.family();
}

}  // namespace tavoru::ui
