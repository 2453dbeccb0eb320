/*
 * Lays out the file dialog's rows from top to bottom and wires them to a FileList, which holds the
 * folder, filters and selection. Every folder change passes through show_folder. FileList then
 * signals folder_changed, which pushes the folder shown before onto history_ (unless a step back
 * is running) and calls change_status; that method refreshes the drive list, the location field,
 * the name field and previous_dir_. keys_active_ is cleared while a question box of its own is
 * open or after a decision or cancel. While it is cleared, on_key and button_decision_click do
 * nothing, and resume_keys hands the keyboard back through claim_keys. Decisions and cancels leave
 * only through the Actions callbacks.
 */
#include "my_dialogs/dialog_layout.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "my_dialogs/file_list.h"
#include "my_dialogs/file_paths.h"
#include "my_dialogs/input_box.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/modal_view.h"
#include "my_dialogs/text_field.h"
#include "my_dialogs/yes_no_box.h"

namespace tavoru::dialogs {

namespace {

// Fixed row heights and margins. Only the file-list row passes height 0, so it alone stretches.
constexpr int kRowHeight = 48;
constexpr int kButtonRowHeight = 72;
constexpr int kSideMargin = 16;
constexpr int kRowMargin = 8;
constexpr int kButtonRowMargin = 12;
constexpr int kLabelWidth = 140;
constexpr int kButtonWidth = 140;

// A row of the given height with the dialog's inner margins.
QHBoxLayout* add_row(QVBoxLayout* column, QWidget* parent, int height, int margin, int spacing) {
  auto* row_widget = new QWidget(parent);
  // With height 0 the row gets no fixed height and stretch factor 1, so the file list takes
  // whatever height the window has left over.
  if (height > 0) row_widget->setFixedHeight(height);
  auto* row = new QHBoxLayout(row_widget);
  row->setContentsMargins(kSideMargin, margin, kSideMargin, margin);
  row->setSpacing(spacing);
  column->addWidget(row_widget, height > 0 ? 0 : 1);
  return row;
}

QLabel* add_label(QHBoxLayout* row, const QString& text, int width) {
  auto* label = new QLabel(text, row->parentWidget());
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setFixedWidth(width);
  row->addWidget(label);
  return label;
}

QPushButton* add_button(QHBoxLayout* row, const QString& text, int width) {
  // Buttons have a fixed width but expand vertically to fill their row inside its margins.
  QPushButton* button = ModalView::make_button(text, row->parentWidget());
  button->setFixedWidth(width);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  row->addWidget(button);
  return button;
}

QComboBox* add_selector(QHBoxLayout* row, int width) {
  auto* selector = new QComboBox(row->parentWidget());
  // Like the lists in ChoiceBox, selectors take no focus, so Enter and Escape are not kept by
  // them.
  selector->setFocusPolicy(Qt::NoFocus);
  // Width 0 makes the selector expanding with stretch 1: the file-type list fills its row beside
  // the label, while the drive list stays 50 wide.
  selector->setSizePolicy(width > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (width > 0) selector->setFixedWidth(width);
  row->addWidget(selector, width > 0 ? 0 : 1);
  return selector;
}

QLineEdit* add_field(QHBoxLayout* row) {
  QLineEdit* field = make_text_field(row->parentWidget());
  field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  row->addWidget(field, 1);
  return field;
}

// A disabled field that looks like an enabled one: it only shows a name.
void keep_enabled_look(QLineEdit* field) {
  QPalette palette = field->palette();
  for (auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText}) {
    // Copies the active colours into the disabled group for the background and text roles, so the
    // disabled name field still looks like normal text.
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  }
  field->setPalette(palette);
}

}  // namespace

DialogLayout::DialogLayout(Settings settings, Actions actions, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), actions_(std::move(actions)) {
  build();
  // Starting previous_dir_ at the start folder means the first real folder change pushes that
  // folder into the history.
  previous_dir_ = settings_.default_dir_path;
  text_filename->setText(settings_.default_file_name);
  text_filename->setCursorPosition(0);
  for (const FileFilter& filter : settings_.filters) spinner_type->addItem(filter.name);
  // addItem above runs before connect_widgets, so no index-change handler has applied a filter
  // yet; the first filter's patterns are set here by hand to match the first item.
  if (!settings_.filters.empty()) filechooser->set_patterns(settings_.filters.front().patterns);
  filechooser->set_folder(settings_.default_dir_path);  // the start adds nothing to the history
  change_status();
  // textChanged is not connected yet, so setting the default name did not update the decision
  // button; its state is set here from the name field instead.
  button_decision->setEnabled(!text_filename->text().isEmpty());
  // Connecting last keeps the whole setup above from firing any handler or adding to the history.
  connect_widgets();
}

void DialogLayout::build() {
  const bool is_folder = settings_.type == DialogType::folder;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QHBoxLayout* toolbar = add_row(column, this, kRowHeight, kRowMargin, 6);
  label_drive = add_label(toolbar, QStringLiteral("ドライブ名："), 90);
  spinner_drive = add_selector(toolbar, 50);
  spinner_drive->setObjectName(QStringLiteral("spinner_drive"));
  spinner_drive->addItems(existing_drives());
  toolbar->addSpacing(10);
  button_to_prev = add_button(toolbar, QStringLiteral("< 戻る"), 80);
  button_home = add_button(toolbar, QStringLiteral("ホームフォルダ"), 150);
  toolbar->addStretch(1);
  button_make_dir = add_button(toolbar, QStringLiteral("フォルダ作成"), 140);
  toolbar->addStretch(1);
  button_toggle_view = add_button(toolbar, QStringLiteral("表示切替"), 110);

  QHBoxLayout* location = add_row(column, this, kRowHeight, kRowMargin, 12);
  add_label(location, QStringLiteral("場所："), 60);
  text_current_dir = add_field(location);
  text_current_dir->setObjectName(QStringLiteral("text_current_dir"));

  QHBoxLayout* list_row = add_row(column, this, 0, kRowMargin, 0);
  // Multiple selection is allowed only when opening, and only if the settings ask for it.
  filechooser = new FileList(is_folder, settings_.type == DialogType::open && settings_.multiselect, this);
  filechooser->setObjectName(QStringLiteral("filechooser"));
  list_row->addWidget(filechooser);

  QHBoxLayout* name_row = add_row(column, this, kRowHeight, kRowMargin, 0);
  label_filename = add_label(name_row, is_folder ? QStringLiteral("フォルダ名：") : QStringLiteral("ファイル名："), kLabelWidth);
  text_filename = add_field(name_row);
  text_filename->setObjectName(QStringLiteral("text_filename"));

  QHBoxLayout* type_row = add_row(column, this, kRowHeight, kRowMargin, 0);
  label_type = add_label(type_row, QStringLiteral("ファイルの種類："), kLabelWidth);
  spinner_type = add_selector(type_row, 0);
  spinner_type->setObjectName(QStringLiteral("spinner_type"));
  spinner_type->setStyleSheet(QStringLiteral("QComboBox { padding-left: 16px; padding-right: 16px; }"));

  QHBoxLayout* buttons = add_row(column, this, kButtonRowHeight, kButtonRowMargin, 16);
  buttons->addStretch(1);
  button_cancel = add_button(buttons, QStringLiteral("キャンセル"), kButtonWidth);
  button_decision = add_button(buttons, settings_.button_decision_text, kButtonWidth);

  // Drive letters exist only where paths do not begin with "/".
  const bool with_drives = !settings_.default_dir_path.startsWith(QLatin1Char('/')) && spinner_drive->count() > 0;
  label_drive->setVisible(with_drives);
  spinner_drive->setVisible(with_drives);
  // A new folder can be made when saving or choosing a folder, but not when opening.
  button_make_dir->setEnabled(settings_.type != DialogType::open);
  // Only a save dialog lets the user type a name; the open and folder dialogs just show in it what
  // is selected.
  text_filename->setEnabled(settings_.type == DialogType::save);
  keep_enabled_look(text_filename);
  label_type->setEnabled(!is_folder);
  spinner_type->setEnabled(!is_folder);
  button_to_prev->setEnabled(false);
  // The decision button starts disabled; the constructor enables it once the default name is in
  // place.
  button_decision->setEnabled(false);

  // A press on the list gives the keys back to the dialog, as a press beside the fields does.
  filechooser->view()->viewport()->installEventFilter(this);
}

void DialogLayout::connect_widgets() {
  connect(filechooser, &FileList::folder_changed, this, &DialogLayout::on_folder_changed);
  connect(filechooser, &FileList::selection_changed, this, &DialogLayout::change_status);
  connect(button_to_prev, &QPushButton::clicked, this, &DialogLayout::to_previouse_path);
  connect(button_home, &QPushButton::clicked, this, &DialogLayout::show_home_folder);
  connect(button_make_dir, &QPushButton::clicked, this, &DialogLayout::make_directory);
  connect(button_toggle_view, &QPushButton::clicked, this, &DialogLayout::toggle_presentation);
  connect(button_cancel, &QPushButton::clicked, this, &DialogLayout::cancel);
  connect(button_decision, &QPushButton::clicked, this, &DialogLayout::button_decision_click);
  // The decision button is enabled exactly while the name field is not empty.
  connect(text_filename, &QLineEdit::textChanged, this,
          [this](const QString& text) { button_decision->setEnabled(!text.isEmpty()); });
  connect(text_filename, &QLineEdit::returnPressed, this, &DialogLayout::button_decision_click);
  connect(text_current_dir, &QLineEdit::returnPressed, this, &DialogLayout::change_directory);
  connect(spinner_drive, &QComboBox::activated, this,
          [this](int index) { show_folder(spinner_drive->itemText(index) + QLatin1Char('\\')); });
  connect(spinner_type, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The bounds check ignores any index that has no matching filter, such as -1.
    if (index >= 0 && static_cast<std::size_t>(index) < settings_.filters.size()) {
      filechooser->set_patterns(settings_.filters[static_cast<std::size_t>(index)].patterns);
    }
  });
}

QString DialogLayout::current_dir() const { return filechooser->folder(); }

bool DialogLayout::eventFilter(QObject* watched, QEvent* event) {
  // Acts only while keys are active and one of the two text fields has focus. It then returns the
  // base result, so the press still reaches the list.
  if (event->type() == QEvent::MouseButtonPress && keys_active_ &&
      (text_current_dir->hasFocus() || text_filename->hasFocus())) {
    actions_.claim_keys();
  }
  return QWidget::eventFilter(watched, event);
}

void DialogLayout::on_key(QKeyEvent* event) {
  // A text field owns the keys while it has the focus; a question of our own owns them while it is open.
  if (!keys_active_ || text_current_dir->hasFocus() || text_filename->hasFocus()) return;
  switch (event->key()) {
    case Qt::Key_Escape:
      cancel();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button_decision_click();
      break;
    default:
      break;
  }
}

void DialogLayout::pause_keys() { keys_active_ = false; }

void DialogLayout::resume_keys() {
  keys_active_ = true;
  // claim_keys runs on every resume, so the keyboard comes back to the dialog even if a closing
  // question box held it.
  actions_.claim_keys();
}

// Every change of folder but a step back remembers the folder shown before.
void DialogLayout::show_folder(const QString& folder) { filechooser->set_folder(folder); }

void DialogLayout::on_folder_changed() {
  // previous_dir_ still holds the old folder here, because change_status updates it only
  // afterwards. For example, moving from /a to /b pushes /a, and previous_dir_ then becomes /b.
  if (!stepping_back_) history_.push_back(previous_dir_);
  change_status();
}

void DialogLayout::to_previouse_path() {
  if (history_.isEmpty()) return;
  const QString previous = history_.takeLast();
  // The flag is set only around show_folder, so a folder_changed raised during that call pushes
  // nothing, and a step back cannot be undone by another step back.
  stepping_back_ = true;
  show_folder(previous);
  stepping_back_ = false;
  // change_status runs again here, so "< 戻る" is disabled once the last entry has been taken.
  change_status();
}

void DialogLayout::show_home_folder() { show_folder(QDir::homePath()); }

void DialogLayout::toggle_presentation() {
  filechooser->toggle_presentation();
  change_status();
}

void DialogLayout::change_status() {
  filechooser->view()->viewport()->update();
  display_file_name();
  const QString folder = current_dir();
  {
    const QSignalBlocker quiet(spinner_drive);  // showing the drive is no choice of a drive
    // findText returns -1 when the folder has no listed drive, which clears the drive list's
    // selection. The signal blocker stops this from counting as a new choice of drive.
    spinner_drive->setCurrentIndex(spinner_drive->findText(drive_of(folder)));
  }
  text_current_dir->setText(folder);
  text_current_dir->setCursorPosition(0);
  // Records the folder now shown; on_folder_changed pushes it on the next change.
  previous_dir_ = folder;
  button_to_prev->setEnabled(!history_.isEmpty());
}

void DialogLayout::display_file_name() {
  const QStringList selection = filechooser->selection();
  switch (settings_.type) {
    case DialogType::save:
      // In save mode, clicking a file copies its name into the field, while an empty selection
      // keeps what the user typed.
      if (!selection.isEmpty()) text_filename->setText(QFileInfo(selection.front()).fileName());
      break;
    case DialogType::open: {
      QStringList names;
      for (const QString& path : selection) names << QFileInfo(path).fileName();
      if (names.size() > 1) {
        // Several names are quoted so that names with spaces stay apart, e.g. a.csv and b c.csv
        // become "a.csv" "b c.csv". A single name is shown without quotes.
        for (QString& name : names) name = QLatin1Char('"') + name + QLatin1Char('"');
      }
      text_filename->setText(names.join(QLatin1Char(' ')));
      break;
    }
    case DialogType::folder:
      // In folder mode the field shows the name of the folder now shown.
      text_filename->setText(folder_name(current_dir()));
      break;
  }
  text_filename->setCursorPosition(0);
}

void DialogLayout::change_directory() {
  const QString text = location_text(text_current_dir->text());
  // Relative text is resolved against the folder now shown; absolute text is used as it is.
  const QFileInfo target(QDir(current_dir()).absoluteFilePath(text));
  if (!text.isEmpty() && target.isDir()) {
    show_folder(QDir::cleanPath(target.absoluteFilePath()));
  } else if (!text.isEmpty() && target.isFile()) {
    show_folder(QDir::cleanPath(target.absolutePath()));
    text_current_dir->setText(current_dir());
  } else {
    // Empty text, or a path that does not exist, puts the current folder back into the field.
    text_current_dir->setText(current_dir());
  }
  text_current_dir->setCursorPosition(static_cast<int>(text_current_dir->text().size()));
}

void DialogLayout::make_directory() {
  // Keys stay paused while the name is asked. OK goes on to make_folder, which resumes them, and
  // cancel resumes them directly.
  pause_keys();
  (new InputBox(
       QStringLiteral("作成するフォルダの名前を入力してください。"), [this](const QString& name) { make_folder(name); },
       [this] { resume_keys(); }, QStringLiteral("OK"), SizeHint{}, kDefaultBoxSize, {}, {}, this))
      ->show();
}

void DialogLayout::make_folder(const QString& name) {
  const QString folder = current_dir();
  const QString path = QDir::cleanPath(QDir(folder).filePath(name));
  QString error;
  try {
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    std::error_code ec;
    // An existing entry of that name, of any kind, is refused before anything is created.
    if (std::filesystem::exists(target, ec)) {
      error = QStringLiteral("既に同名のフォルダが存在します。");
    } else if (!std::filesystem::create_directories(target, ec) || ec) {
      error = QStringLiteral("フォルダ名に使用できない文字が含まれています。");
    }
  } catch (...) {
    // An exception thrown while building the path or creating the folder gets the generic message.
    error = QStringLiteral("フォルダが作成できませんでした。");
  }
  if (!error.isEmpty()) {
    (new MessageBox(error, QStringLiteral("error"), [this] { resume_keys(); }, SizeHint{}, kDefaultBoxSize, this))
        ->show();
    return;
  }
  // A folder is made to put the file into: the dialog enters it, and "< 戻る" leads back.
  show_folder(path);
  resume_keys();
}

void DialogLayout::button_decision_click() {
  // Ignored while the button is disabled or a question is open. This also stops Enter in the name
  // field from deciding a second time.
  if (!button_decision->isEnabled() || !keys_active_) return;
  pause_keys();
  switch (settings_.type) {
    case DialogType::save: {
      const QString path =
          with_extension(QDir::cleanPath(QDir(current_dir()).filePath(text_filename->text())), settings_.with_extension);
      // The overwrite question is asked only for an existing regular file. Yes decides with that
      // path, and No resumes the keys so the user can choose again.
      if (settings_.confirm_overwrite && QFileInfo(path).isFile()) {
        const QString question = QLatin1Char('"') + QFileInfo(path).fileName() + QStringLiteral("\"\nは既に存在します。上書きしますか？");
        (new YesNoBox(question, [this, path] { actions_.decide({path}); }, [this] { resume_keys(); }, kFixedSize,
                      QSize(640, 300), this))
            ->show();
        return;
      }
      actions_.decide({path});
      return;
    }
    case DialogType::open: {
      const QStringList selection = filechooser->selection();
      // Opening with nothing selected is treated as a cancel.
      if (selection.isEmpty()) {
        actions_.cancel();
      } else {
        actions_.decide(selection);
      }
      return;
    }
    case DialogType::folder:
      // The folder decided is the one shown, not an item selected in the list.
      actions_.decide({current_dir()});
      return;
  }
}

void DialogLayout::cancel() {
  // Keys are paused before the dialog is told, so no key pressed afterwards can decide or cancel a
  // second time.
  pause_keys();
  actions_.cancel();
}

}  // namespace tavoru::dialogs
