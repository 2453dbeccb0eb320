/*
 * Connects the list file commands to the main screen: opening a list file from the menu, the Open
 * shortcut or a single dropped local file, and saving it back. Files are read and parsed inside
 * screen tasks. The results come back to this object's thread through queued calls to use_file or
 * fail. When the columns cannot be found from the headers, choose_columns asks the user before the
 * list is built. opened_ holds the last loaded file and its columns, and saving requires it.
 */
#include "ui/list_file_commands.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

#include <filesystem>

#include "app/files/opened_file.h"
#include "my_dialogs/choice_box.h"
#include "my_dialogs/file_selection_dialog.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "tavoru_engine/files/atomic_file.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"

namespace tavoru::ui {

namespace {

// The size of the confirmation and warning boxes opened here.
constexpr QSize kBoxSize{640, 300};

dialogs::FileFilters list_file_filters() {
  return {{QStringLiteral("CSV ファイル・Excel ブック"), {QStringLiteral("*.csv"), QStringLiteral("*.xlsx")}},
          {QStringLiteral("すべてのファイル"), {QStringLiteral("*")}}};
}

// The one local file of a drop; absent for anything else.
std::optional<QString> dropped_file(const QMimeData* data) {
  // Anything other than exactly one local-file URL is refused, including several files at once.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
    return std::nullopt;
  }
  return data->urls().front().toLocalFile();
}

// Example: "/home/u/list.csv" gives "\"list.csv\"", with the folder left out.
std::string quoted_name(const std::string& path) {
  std::string name(1, '"');
  name += std::filesystem::path(path).filename().string();
  name += '"';
  return name;
}

}  // namespace

ListFileCommands::ListFileCommands(MainScreen& screen, MyActionBar& actionbar, QWidget& window,
                                   tavoru::engine::Logger logger)
    : QObject(&window), screen_(screen), actionbar_(actionbar), window_(window), logger_(std::move(logger)) {
  actionbar_.group_paste()->add_item(QStringLiteral("ファイルを開く"), [this] { open_file_dialog(); });
  actionbar_.group_export()->add_item(QStringLiteral("ファイルに保存"), [this] { save_file_dialog(); });
  auto* open_key = new QShortcut(QKeySequence::Open, &window_);
  connect(open_key, &QShortcut::activated, this, [this] {
    // The shortcut checks can_open itself. The menu items added above do not.
    if (can_open()) open_file_dialog();
  });
  // Drops are accepted on the window and filtered here instead of being handled by a subclass.
  window_.setAcceptDrops(true);
  window_.installEventFilter(this);
}

const std::string& ListFileCommands::opened_path() const {
  // A static empty string, so the returned reference stays valid when no file is open.
  static const std::string none;
  return opened_ ? opened_->path : none;
}

// As a paste: on the main screen, no search running, no box open over the window.
bool ListFileCommands::can_open() const {
  // Any visible modal view not yet closed anywhere under the top-level window blocks opening.
  for (const auto* view : window_.window()->findChildren<dialogs::ModalView*>()) {
    if (view->isVisible() && !view->is_closed()) return false;
  }
  return screen_.isVisible() && !screen_.searching() && actionbar_.group_paste()->isEnabled();
}

bool ListFileCommands::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // Both event types must be accepted, or no drop follows. A drag enter event is also a
    // QDragMoveEvent, so one cast covers both.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (dropped_file(drag->mimeData()) && can_open()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (const auto path = dropped_file(drop->mimeData()); path && can_open()) {
      drop->acceptProposedAction();
      // Returning true consumes the drop, so the window itself never handles it.
      open_file(*path);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void ListFileCommands::open_file_dialog() {
  // The dialog starts in the folder of the last opened file, or in the home folder when none has
  // been opened.
  const QString start_folder = opened_ ? QString::fromStdString(std::filesystem::path(opened_->path).parent_path().string())
                                       : QDir::homePath();
  (new dialogs::OpenFileDialog(
       [this](const QStringList& paths) { open_file(paths.front()); }, [this] { screen_.display_status(""); },
       QStringLiteral("ファイルを開く"), QStringLiteral("開く"), dialogs::kFileDialogSizeHint, dialogs::kFileDialogSize,
       false, start_folder, list_file_filters(), window_.window()))
      ->show();
}

void ListFileCommands::open_file(const QString& path) {
  // encodeName converts the path to the local file-system encoding before it reaches the
  // std::string file functions.
  const std::string file = QFile::encodeName(path).toStdString();
  // An empty list is replaced without asking. Otherwise the user confirms that the list will be
  // cleared.
  if (screen_.address_list().is_empty()) {
    read_file(file);
    return;
  }
  (new dialogs::YesNoBox(QStringLiteral("住所リストのデータを消去して、\nファイルのデータを読み込みますか？"),
                         [this, file] { read_file(file); }, [this] { screen_.display_status(""); },
                         dialogs::kFixedSize, kBoxSize, window_.window()))
      ->show();
}

void ListFileCommands::read_file(const std::string& path) {
  screen_.display_status("ファイルを読み込んでいます...");
  // The hyphen option is read on the calling thread and captured, so the task does not read the
  // screen's options.
  const bool insert_hyphen = screen_.search_options().insert_hyphen;
  screen_.start_list_task([this, path, insert_hyphen] {
    std::string bytes;
    std::string error;
    std::optional<app::ListFileRead> read;
    // When reading the file fails, read stays empty and error holds the reason. When parsing gives
    // no file, the parser's error is used instead.
    if (tavoru::engine::read_whole_file(path, bytes, &error)) {
      read = app::read_list_file(bytes, {}, path);
      error = read->error;
    }
    // Frees the raw bytes before the slower column search and list building.
    bytes = std::string();
    if (!read || !read->file) {
      // fail opens a dialog, so it is queued to this object's thread and does not run in the task.
      QMetaObject::invokeMethod(this, [this, path, error] {
        fail("ファイル " + quoted_name(path) + " を読み込めませんでした。", error);
      }, Qt::QueuedConnection);
      return;
    }
    Opened opened{std::make_shared<app::ListFile>(std::move(*read->file)), {}, path};
    std::optional<app::AddressList> list;
    // When no columns are found, list stays empty, and use_file then asks the user to choose.
    if (const auto found = app::find_list_columns(opened.file->table); found.columns) {
      opened.columns = *found.columns;
      list = app::opened_list(*opened.file, opened.columns, insert_hyphen);
    }
    QMetaObject::invokeMethod(this, [this, opened, list] { use_file(opened, list); }, Qt::QueuedConnection);
  });
}

void ListFileCommands::use_file(Opened opened, std::optional<app::AddressList> list) {
  if (!list) {
    choose_columns(std::move(opened));
    return;
  }
  tavoru::engine::log_info(logger_, "ファイル " + quoted_name(opened.path) + " を住所リストに読み込みました。（" +
                                        tavoru::engine::with_thousands(list->row_count()) + " 件）");
  // The file is recorded as opened only after the list has been installed. So a failed or
  // cancelled read keeps the earlier opened_.
  screen_.set_address_list(std::move(*list));
  screen_.delete_working_file();
  screen_.display_status("ファイル " + quoted_name(opened.path) + " を読み込みました。");
  opened_ = std::move(opened);
}

// Headers that name no column (or two alike) leave the choice to the user.
void ListFileCommands::choose_columns(Opened opened) {
  const app::UserTable& table = opened.file->table;
  QStringList options = {QStringLiteral("（なし）")};
  for (std::size_t c = 0; c < table.width(); ++c) {
    const std::string header = table.header ? (*table.header)[c] : "";
    options << QString::number(c + 1) + QStringLiteral("列目 ") + QString::fromStdString(header);
  }
  std::vector<dialogs::Choice> choices = {{QStringLiteral("郵便番号"), options, 0},
                                          {QStringLiteral("住所"), options, 0},
                                          {QStringLiteral("事業所名"), options, 0}};
  const bool insert_hyphen = screen_.search_options().insert_hyphen;
  auto on_ok = [this, opened, insert_hyphen](const std::vector<int>& chosen) {
    // Option 0 means none and maps to an empty string. Option k means column k, counted from 1.
    // Example: choosing "2列目" gives "2".
    const auto number = [](int index) { return index > 0 ? std::to_string(index) : std::string(); };
    const app::ColumnChoices picked{number(chosen[0]), number(chosen[1]), number(chosen[2]), {}};
    const auto found = app::find_list_columns(opened.file->table, picked);
    // Choosing none for all three fields fails with its own detail, because find_list_columns is
    // not asked to explain that case.
    if (!picked.any() || !found.columns) {
      fail("ファイル " + quoted_name(opened.path) + " の列を決められませんでした。",
           picked.any() ? found.error : "no column was chosen");
      return;
    }
    Opened chosen_file = opened;
    chosen_file.columns = *found.columns;
    // The list is built again in a task, and the result returns through use_file as a file opened
    // without asking.
    screen_.start_list_task([this, chosen_file, insert_hyphen] {
      auto list = app::opened_list(*chosen_file.file, chosen_file.columns, insert_hyphen);
      QMetaObject::invokeMethod(this, [this, chosen_file, list] { use_file(chosen_file, list); },
                                Qt::QueuedConnection);
    });
  };
  (new dialogs::ChoiceBox(QStringLiteral("郵便番号・住所・事業所名の列を選んでください。"), std::move(choices),
                          std::move(on_ok), [this] { screen_.display_status(""); }, QStringLiteral("読み込む"),
                          dialogs::kFixedSize, QSize(640, 400), window_.window()))
      ->show();
}

void ListFileCommands::fail(const std::string& status, const std::string& detail) {
  // Each failure is logged, shown in the status line and shown in a warning box with its detail.
  tavoru::engine::log_failure(logger_, status, tavoru::engine::FailureKind::file, detail);
  screen_.display_status(status);
  (new dialogs::MessageBox(QString::fromStdString(status + "\n" + detail), QStringLiteral("warning"), {},
                           dialogs::kFixedSize, kBoxSize, window_.window()))
      ->show();
}

void ListFileCommands::save_file_dialog() {
  if (!opened_) {
    screen_.display_status("ファイルから読み込んだ住所リストではありません。「ファイル出力」で出力してください。");
    return;
  }
  // The list is saved only when it still has as many rows as the file's table did.
  if (screen_.address_list().row_count() != opened_->file->table.rows.size()) {
    (new dialogs::MessageBox(
         QStringLiteral("住所リストの件数が読み込んだファイルと違うため、\nファイルに保存できません。"),
         QStringLiteral("warning"), {}, dialogs::kFixedSize, kBoxSize, window_.window()))
        ->show();
    return;
  }
  // The dialog's folder, name and suffix all come from the suggested save path.
  const QFileInfo suggested(QString::fromStdString(app::suggested_save_path(opened_->path)));
  (new dialogs::SaveFileDialog(
       [this](const QStringList& paths) { save_file(QFile::encodeName(paths.front()).toStdString()); },
       [this] { screen_.display_status("ファイルに保存しませんでした。"); }, QStringLiteral("ファイルに保存"),
       QStringLiteral("保存"), true, dialogs::kFileDialogSizeHint, dialogs::kFileDialogSize, suggested.absolutePath(),
       suggested.fileName(), suggested.suffix(), list_file_filters(), window_.window()))
      ->show();
}

void ListFileCommands::save_file(const std::string& path) {
  if (!opened_) return;
  screen_.display_status("ファイルに保存しています...");
  // The init-captures copy opened_ and the current list, so the task writes what was on screen
  // when saving began.
  screen_.start_task([this, opened = *opened_, list = screen_.address_list(), path] {
    app::UserTable table = app::saved_table(*opened.file, opened.columns, list);
    // An empty result means the write succeeded, and any other text is the reason it failed.
    const std::string why =
        app::write_list_file(*opened.file, std::move(table), app::saved_text_columns(opened.columns), path, logger_);
    screen_.display_status(why.empty() ? "ファイル " + quoted_name(path) + " に保存しました。"
                                       : "ファイル " + quoted_name(path) + " に保存できませんでした。");
  });
}

}  // namespace tavoru::ui
