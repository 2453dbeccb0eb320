/*
 * Builds the modal dialog as a column with a 40 px title, a 2 px coloured separator and a
 * DialogLayout that fills the rest. The constructor fits the settings to the dialog type, so
 * options that do not apply to a type are dropped before the layout sees them. The layout reports
 * back through three callbacks: a decision, a cancel and a request for focus. decide and cancel
 * each close the view first and call the user's callback only when that succeeds. The Save, Open
 * and Folder classes only fix the type and pass neutral values for the options their type ignores.
 */
#include "my_dialogs/file_selection_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "my_dialogs/file_paths.h"

namespace tavoru::dialogs {

namespace {

constexpr int kTitleHeight = 40;
const QColor kSeparator(47, 167, 212);

}  // namespace

// A single filter whose only pattern, "*", matches every name.
FileFilters all_files_filter() { return {{QStringLiteral("すべてのファイル"), {QStringLiteral("*")}}}; }

FileSelectionDialog::FileSelectionDialog(DialogType type, PathsCallback callback,
                                         std::function<void()> on_cancel_callback, const QString& title,
                                         const QString& button_decision_text, bool confirm_overwrite,
                                         SizeHint size_hint, QSize size, bool multiselect,
                                         const QString& default_dir_path, const QString& default_file_name,
                                         FileFilters filters, const QString& with_extension, QWidget* window)
    : ModalView(size_hint, size, window, 1.0),
      type_(type),
      callback_(std::move(callback)),
      on_cancel_(std::move(on_cancel_callback)) {
  setObjectName(QStringLiteral("FileSelectionDialog"));
  // With no margins and no spacing, the title, the separator and the layout touch each other and
  // the content's edges.
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  title_label_ = new QLabel(title, content());
  title_label_->setObjectName(QStringLiteral("title"));
  title_label_->setFixedHeight(kTitleHeight);
  title_label_->setContentsMargins(16, 0, 16, 0);
  title_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  column->addWidget(title_label_);
  auto* separator = new QWidget(content());
  separator->setFixedHeight(2);
  // Without auto-fill, the palette's Window colour would not be painted, and the separator would
  // stay invisible.
  separator->setAutoFillBackground(true);
  QPalette palette = separator->palette();
  palette.setColor(QPalette::Window, kSeparator);
  separator->setPalette(palette);
  column->addWidget(separator);

  // Settings are narrowed by type. Overwrite confirmation, the default name and the extension
  // apply only to save, multiselect only to open, and a folder dialog gets no filters, whatever
  // the caller passed.
  DialogLayout::Settings settings;
  settings.type = type;
  settings.button_decision_text = button_decision_text;
  settings.confirm_overwrite = type == DialogType::save && confirm_overwrite;
  // An empty or relative default folder is resolved here, so the layout always starts from an
  // absolute folder.
  settings.default_dir_path = starting_folder(default_dir_path);
  settings.default_file_name = type == DialogType::save ? default_file_name : QString();
  settings.filters = type == DialogType::folder ? FileFilters() : std::move(filters);
  settings.multiselect = type == DialogType::open && multiselect;
  settings.with_extension = type == DialogType::save ? with_extension : QString();
  // The third callback gives the focus back to the dialog itself, for example after a control
  // inside the layout has taken it.
  layout_ = new DialogLayout(std::move(settings),
                             {[this](const QStringList& paths) { decide(paths); }, [this] { cancel(); },
                              [this] { setFocus(Qt::OtherFocusReason); }},
                             content());
  layout_->setObjectName(QStringLiteral("layout"));
  // Stretch 1 gives the layout all the height that the title and separator leave.
  column->addWidget(layout_, 1);
}

QString FileSelectionDialog::starting_folder(const QString& path) { return start_folder(path); }

// Every key the dialog receives goes to the layout, which decides what it means.
void FileSelectionDialog::on_key(QKeyEvent* event) { layout_->on_key(event); }

void FileSelectionDialog::decide(const QStringList& paths) {
  // When the view does not close, neither callback runs. This keeps the rule of one outcome per
  // dialog.
  if (!close_view()) return;
  // The callback is copied to a local before the call, so the call does not depend on a member of
  // a dialog that is closing.
  if (auto callback = callback_) callback(paths);
}

void FileSelectionDialog::cancel() {
  if (!close_view()) return;
  if (auto callback = on_cancel_) callback();
}

// Save never allows several selections, so multiselect is false.
SaveFileDialog::SaveFileDialog(PathsCallback callback, std::function<void()> on_cancel_callback, const QString& title,
                               const QString& button_decision_text, bool confirm_overwrite, SizeHint size_hint,
                               QSize size, const QString& default_dir_path, const QString& default_file_name,
                               const QString& with_extension, FileFilters filters, QWidget* window)
    : FileSelectionDialog(DialogType::save, std::move(callback), std::move(on_cancel_callback), title,
                          button_decision_text, confirm_overwrite, size_hint, size, false, default_dir_path,
                          default_file_name, std::move(filters), with_extension, window) {}

// Open never confirms an overwrite and has no default name or extension.
OpenFileDialog::OpenFileDialog(PathsCallback callback, std::function<void()> on_cancel_callback, const QString& title,
                               const QString& button_decision_text, SizeHint size_hint, QSize size, bool multiselect,
                               const QString& default_dir_path, FileFilters filters, QWidget* window)
    : FileSelectionDialog(DialogType::open, std::move(callback), std::move(on_cancel_callback), title,
                          button_decision_text, false, size_hint, size, multiselect, default_dir_path, {},
                          std::move(filters), {}, window) {}

// A folder dialog has no file name, filters or extension.
FolderSelectionDialog::FolderSelectionDialog(PathsCallback callback, std::function<void()> on_cancel_callback,
                                             const QString& title, const QString& button_decision_text,
                                             SizeHint size_hint, QSize size, const QString& default_dir_path,
                                             QWidget* window)
    : FileSelectionDialog(DialogType::folder, std::move(callback), std::move(on_cancel_callback), title,
                          button_decision_text, false, size_hint, size, false, default_dir_path, {}, {}, {},
                          window) {}

}  // namespace tavoru::dialogs
