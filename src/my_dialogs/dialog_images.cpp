#include "my_dialogs/dialog_images.h"

#include <QtGlobal>

// The images are compiled into the kit (dialog_images.qrc). A static library's
// resources reach the program only when something names them, and the naming
// macro must be used outside any namespace.
static void load_dialog_images() { Q_INIT_RESOURCE(dialog_images); }

namespace tavoru::dialogs {

QPixmap dialog_icon(const QString& kind) {
  static const bool loaded = (load_dialog_images(), true);
  (void)loaded;
  return QPixmap(QStringLiteral(":/my_dialogs/") + kind + QStringLiteral("_128.png"));
}

}  // namespace tavoru::dialogs
