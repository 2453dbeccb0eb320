/*
 * Path helpers that need no widgets, built on QDir and QFileInfo. They read the file system only
 * to test whether paths exist, so a result can change as folders come and go.
 */
#include "my_dialogs/file_paths.h"

#include <QDir>
#include <QFileInfo>

namespace tavoru::dialogs {

QString start_folder(const QString& path) {
  // A relative path is resolved against the current folder, and an empty one becomes "."; with the
  // current folder /home/u, "docs/a.txt" becomes /home/u/docs/a.txt.
  const QFileInfo given(QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
  const QString absolute = QDir::cleanPath(given.absoluteFilePath());
  if (QFileInfo(absolute).isDir()) return absolute;
  const QString parent = QFileInfo(absolute).absolutePath();
  // A file that does not exist still gives its parent: /tmp/new.csv gives /tmp when /tmp exists.
  if (QFileInfo(absolute).isFile() || QFileInfo(parent).isDir()) return QDir::cleanPath(parent);
  return QDir::current().absolutePath().startsWith(QLatin1Char('/')) ? QDir::homePath()
                                                                      : QDir::current().absolutePath();
}

QString with_extension(const QString& path, const QString& extension) {
  if (extension.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // dot > 0 means a leading dot is not an extension. For example, "report.txt" with "csv" gives
  // "report.txt.csv".
  const QString current = dot > 0 ? name.mid(dot) : QString();
  const QString wanted = QStringLiteral(".") + extension;
  return current == wanted ? path : path + wanted;
}

QString location_text(const QString& typed) {
  QString text = typed;
  // "C:\" becomes "C:", and a quoted "/a/b/" becomes /a/b.
  text.remove(QLatin1Char('"'));
  while (!text.isEmpty() && (text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\')))) text.chop(1);
  return text;
}

QStringList existing_drives() {
  QStringList drives;
  if (QDir::rootPath().startsWith(QLatin1Char('/'))) return drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const QString drive = QString(QLatin1Char(letter)) + QLatin1Char(':');
    // Each letter is probed by asking whether "X:/" is a folder.
    if (QFileInfo(drive + QLatin1Char('/')).isDir()) drives << drive;
  }
  return drives;
}

QString drive_of(const QString& path) {
  return path.startsWith(QLatin1Char('/')) ? QString() : path.left(2);
}

// cleanPath drops a trailing separator first, so "/a/b/" gives "b".
QString folder_name(const QString& folder) { return QFileInfo(QDir::cleanPath(folder)).fileName(); }

}  // namespace tavoru::dialogs
