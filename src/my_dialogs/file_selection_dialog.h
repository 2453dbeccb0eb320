#pragma once
// The modal file selection dialog: a titled view over the window holding the
// DialogLayout. A decision closes it and calls callback once with the chosen
// full paths (save: one path; open: the selected files; folder: one folder); a
// cancel, or an open decision with nothing selected, closes it and calls
// on_cancel_callback instead. Exactly one of the two happens per dialog.
//
//   (new dialogs::SaveFileDialog(on_paths, on_cancel, "CSV ファイルを出力", "出力", true,
//                                   {0.9, 0.9}, {720, 540}, folder, "export.csv", "csv", filters))->show();
//
// The dialog belongs to the window and deletes itself once closed. Its size is
// size_hint of the window, with size (in pixels) for an absent fraction.
#include <QString>
#include <QStringList>

#include <functional>

#include "my_dialogs/dialog_layout.h"
#include "my_dialogs/modal_view.h"

class QLabel;

namespace tavoru::dialogs {

inline constexpr SizeHint kFileDialogSizeHint{0.9, 0.9};
inline constexpr QSize kFileDialogSize{720, 540};

using PathsCallback = std::function<void(const QStringList&)>;

// "すべてのファイル" → "*".
FileFilters all_files_filter();

class FileSelectionDialog : public ModalView {
  Q_OBJECT
 public:
  FileSelectionDialog(DialogType type, PathsCallback callback, std::function<void()> on_cancel_callback,
                      const QString& title, const QString& button_decision_text, bool confirm_overwrite,
                      SizeHint size_hint, QSize size, bool multiselect, const QString& default_dir_path,
                      const QString& default_file_name, FileFilters filters, const QString& with_extension,
                      QWidget* window = nullptr);

  // The folder the dialog starts in, for the path given as default_dir_path.
  static QString starting_folder(const QString& path);

  DialogType type() const { return type_; }
  DialogLayout* dialog_layout() const { return layout_; }
  QLabel* title_label() const { return title_label_; }

 protected:
  void on_key(QKeyEvent* event) override;

 private:
  void decide(const QStringList& paths);
  void cancel();

  DialogType type_;
  PathsCallback callback_;
  std::function<void()> on_cancel_;
  QLabel* title_label_ = nullptr;
  DialogLayout* layout_ = nullptr;
};

class SaveFileDialog : public FileSelectionDialog {
  Q_OBJECT
 public:
  explicit SaveFileDialog(PathsCallback callback, std::function<void()> on_cancel_callback = {},
                          const QString& title = QStringLiteral("ファイルを保存"),
                          const QString& button_decision_text = QStringLiteral("保存"), bool confirm_overwrite = true,
                          SizeHint size_hint = kFileDialogSizeHint, QSize size = kFileDialogSize,
                          const QString& default_dir_path = {}, const QString& default_file_name = {},
                          const QString& with_extension = {}, FileFilters filters = all_files_filter(),
                          QWidget* window = nullptr);
};

class OpenFileDialog : public FileSelectionDialog {
  Q_OBJECT
 public:
  explicit OpenFileDialog(PathsCallback callback, std::function<void()> on_cancel_callback = {},
                          const QString& title = QStringLiteral("ファイルを開く"),
                          const QString& button_decision_text = QStringLiteral("開く"),
                          SizeHint size_hint = kFileDialogSizeHint, QSize size = kFileDialogSize,
                          bool multiselect = false, const QString& default_dir_path = {},
                          FileFilters filters = all_files_filter(), QWidget* window = nullptr);
};

class FolderSelectionDialog : public FileSelectionDialog {
  Q_OBJECT
 public:
  explicit FolderSelectionDialog(PathsCallback callback, std::function<void()> on_cancel_callback = {},
                                 const QString& title = QStringLiteral("フォルダを選択"),
                                 const QString& button_decision_text = QStringLiteral("選択"),
                                 SizeHint size_hint = kFileDialogSizeHint, QSize size = kFileDialogSize,
                                 const QString& default_dir_path = {}, QWidget* window = nullptr);
};

}  // namespace tavoru::dialogs
