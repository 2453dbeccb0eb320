#pragma once
// The content of the file selection dialog, top to bottom: toolbar (drive
// list, "< 戻る", "ホームフォルダ", "フォルダ作成", "表示切替"), location field, file
// list, name field, file-type list, and the buttons "キャンセル" and the
// decision button. It keeps the folders visited before ("< 戻る" steps back
// through them), asks for new folders' names, and settles what a decision
// chooses (with the extension and the overwrite question). The keys reach it
// through the dialog: Escape cancels and Enter decides, except while a text
// field has the focus or a question of its own is open.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavoru::dialogs {

class FileList;

enum class DialogType { open, save, folder };

// A name shown in the file-type list and the wildcard patterns it stands for.
struct FileFilter {
  QString name;
  QStringList patterns;
};
using FileFilters = std::vector<FileFilter>;

class DialogLayout : public QWidget {
  Q_OBJECT
 public:
  struct Settings {
    DialogType type = DialogType::open;
    QString button_decision_text;
    bool confirm_overwrite = false;
    QString default_dir_path;  // the start folder, already settled
    QString default_file_name;
    FileFilters filters;
    bool multiselect = false;
    QString with_extension;
  };
  // What the layout asks of its dialog.
  struct Actions {
    std::function<void(const QStringList&)> decide;
    std::function<void()> cancel;
    std::function<void()> claim_keys;  // the dialog takes the keyboard back from a field
  };

  DialogLayout(Settings settings, Actions actions, QWidget* parent = nullptr);

  // A key press that reached the dialog.
  void on_key(QKeyEvent* event);

  // Commands of the toolbar and the buttons.
  void to_previouse_path();
  void show_home_folder();
  void toggle_presentation();
  void make_directory();
  void button_decision_click();
  void cancel();

  QString current_dir() const;
  const QStringList& history() const { return history_; }
  bool keys_active() const { return keys_active_; }

  QLabel* label_drive = nullptr;
  QComboBox* spinner_drive = nullptr;
  QPushButton* button_to_prev = nullptr;
  QPushButton* button_home = nullptr;
  QPushButton* button_make_dir = nullptr;
  QPushButton* button_toggle_view = nullptr;
  QLineEdit* text_current_dir = nullptr;
  FileList* filechooser = nullptr;
  QLabel* label_filename = nullptr;
  QLineEdit* text_filename = nullptr;
  QLabel* label_type = nullptr;
  QComboBox* spinner_type = nullptr;
  QPushButton* button_cancel = nullptr;
  QPushButton* button_decision = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void connect_widgets();
  void show_folder(const QString& folder);
  void on_folder_changed();
  void change_status();
  void display_file_name();
  void change_directory();
  void make_folder(const QString& name);
  void pause_keys();
  void resume_keys();

  Settings settings_;
  Actions actions_;
  QStringList history_;
  QString previous_dir_;
  bool stepping_back_ = false;
  bool keys_active_ = true;
};

}  // namespace tavoru::dialogs
