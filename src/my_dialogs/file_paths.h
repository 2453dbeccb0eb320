#pragma once
// Path rules of the file selection dialog, free of widgets.
#include <QString>
#include <QStringList>

namespace tavoru::dialogs {

// The start folder for a given path: the path itself when it is a folder; its
// parent when it is a file or its parent is a folder; otherwise the home folder
// on systems whose paths begin with "/", else the current folder. An empty
// path stands for the current folder.
QString start_folder(const QString& path);

// path with "." + extension appended, unless its last component already ends
// in exactly that extension (case-sensitive). A name that only begins with "."
// has no extension. An empty extension leaves path as it is.
QString with_extension(const QString& path, const QString& extension);

// What the user typed in the location field: double quotes removed, trailing
// separators stripped (so the root "/" becomes the empty text).
QString location_text(const QString& typed);

// Drive names "A:" to "Z:" of the drives that exist (none where paths begin with "/").
QStringList existing_drives();

// The drive of an absolute path: its first two characters, or the empty text
// where paths begin with "/".
QString drive_of(const QString& path);

// The last component of a folder path; empty for a root.
QString folder_name(const QString& folder);

}  // namespace tavoru::dialogs
