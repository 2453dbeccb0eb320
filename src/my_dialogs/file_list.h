#pragma once
// The file list of the file selection dialog: the entries of one folder from
// Qt's file-system model, in a list presentation (rows in two alternating blues,
// selected rows lighter) or an icon presentation. Folders are always shown and
// a click on one enters it; files are shown through the current wildcard
// patterns and are what a click selects. Thin scroll bars; the content can be
// dragged to scroll too.
#include <QStringList>
#include <QWidget>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QListView;

namespace tavoru::dialogs {

class FileList : public QWidget {
  Q_OBJECT
 public:
  // folders_only: files are not shown at all (folder selection).
  FileList(bool folders_only, bool multiselect, QWidget* parent = nullptr);
  ~FileList() override;

  const QString& folder() const { return folder_; }
  // Shows the folder (an absolute path). Emits folder_changed when it differs
  // from the folder shown.
  void set_folder(const QString& folder);
  // The wildcard patterns that files must match ("*" for all).
  void set_patterns(const QStringList& patterns);
  QStringList patterns() const;
  // Full paths of the selected files, in list order.
  QStringList selection() const;
  // Selects the files of the current folder with these names (tests, scripts).
  void select_names(const QStringList& names);

  bool is_icon_presentation() const;
  void toggle_presentation();

  QListView* view() const { return view_; }
  QFileSystemModel* model() const { return model_; }

 signals:
  void folder_changed();
  void selection_changed();

 private:
  void enter(const QModelIndex& index);
  void apply_presentation(bool icons);

  QString folder_;
  std::unique_ptr<QAbstractFileIconProvider> icons_;
  QFileSystemModel* model_ = nullptr;
  QListView* view_ = nullptr;
};

}  // namespace tavoru::dialogs
