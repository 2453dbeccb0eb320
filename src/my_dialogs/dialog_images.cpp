#include "my_dialogs/dialog_images.h"

#include <QDir>

#include "app/resource_path.h"

namespace tavoru::dialogs {

namespace {

// The folder becomes the search path "my_dialogs:" once, at the first icon.
void register_image_folder() {
  static const bool registered = [] {
    QDir::addSearchPath(QStringLiteral("my_dialogs"),
                        QString::fromStdString(app::get_resource_path("my_dialogs/images")));
    return true;
  }();
  (void)registered;
}

}  // namespace

QPixmap dialog_icon(const QString& kind) {
  register_image_folder();
  return QPixmap(QStringLiteral("my_dialogs:") + kind + QStringLiteral("_128.png"));
}

}  // namespace tavoru::dialogs
