// The dialog kit's input box and file selection dialog, driven as a user does:
// keys, clicks, the location field, new folders and the overwrite question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <optional>

#include "my_dialogs/file_list.h"
#include "my_dialogs/file_paths.h"
#include "my_dialogs/file_selection_dialog.h"
#include "my_dialogs/input_box.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/text_format.h"
#include "my_dialogs/yes_no_box.h"
#include "support/local_http_server.h"
#include "ui_test_support.h"

namespace {

using tavoru::dialogs::FileSelectionDialog;
using tavoru::dialogs::InputBox;

// QString::fromStdString reads its input as UTF-8, so paths built here match the dialog's paths
// only when path.string() yields UTF-8, as with the non-ASCII folder names below.
QString q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// An 800 × 600 window over a folder tree of the test's own.
class FileDialogs : public testing::Test {
 protected:
  // The tree gives the root four entries: folders a and empty, and files data.csv and notes.txt. A
  // CSV-only filter leaves three of them. Folder a holds b/c and inner.txt.
  void SetUp() override {
    for (const char* folder : {"a/b/c", "empty"}) std::filesystem::create_directories(dir / folder);
    testsupport::write_file(dir / "data.csv", "1\n");
    testsupport::write_file(dir / "notes.txt", "2\n");
    testsupport::write_file(dir / "a/inner.txt", "3\n");
    window.resize(800, 600);
    ASSERT_TRUE(uitest::show_active(window));
  }
  void TearDown() override { uitest::settle(); }

  // Records what a dialog calls back with.
  struct Outcome {
    std::optional<QStringList> paths;
    int decisions = 0;
    int cancels = 0;
  };
  // The lambda captures this, so it must not be called after the fixture is gone.
  tavoru::dialogs::PathsCallback on_paths() {
    return [this](const QStringList& paths) {
      outcome.paths = paths;
      ++outcome.decisions;
    };
  }
  std::function<void()> on_cancel() {
    return [this] { ++outcome.cancels; };
  }

  // The dialog starts in the temporary folder with the given name, "csv" as its extension and the
  // all-files filter. Passing false for confirm_overwrite skips the overwrite question, so Return
  // decides at once.
  FileSelectionDialog* save_dialog(const QString& file_name, bool confirm_overwrite = true) {
    auto* dialog = new tavoru::dialogs::SaveFileDialog(
        on_paths(), on_cancel(), QStringLiteral("保存"), QStringLiteral("保存"), confirm_overwrite,
        tavoru::dialogs::kFileDialogSizeHint, tavoru::dialogs::kFileDialogSize, q(dir.path()), file_name,
        QStringLiteral("csv"), tavoru::dialogs::all_files_filter(), &window);
    dialog->show();
    return dialog;
  }

  // Types text into the location field and presses Enter there.
  static void go_to(tavoru::dialogs::DialogLayout& d, const QString& text) {
    d.text_current_dir->setFocus();
    d.text_current_dir->clear();
    QTest::keyClicks(d.text_current_dir, text);
    QTest::keyClick(d.text_current_dir, Qt::Key_Return);
  }

  // Waits until the file list shows the entries of its folder.
  static bool listed(tavoru::dialogs::FileList& list, int entries) {
    // The row count under the view's root index is polled for up to 5000 ms, because it may not be
    // complete at once. On timeout this returns false and the ASSERT fails.
    return QTest::qWaitFor([&] { return list.view()->model()->rowCount(list.view()->rootIndex()) == entries; }, 5000);
  }

  testsupport::TempDir dir;
  QWidget window;
  Outcome outcome;
};

TEST_F(FileDialogs, SaveAppendsTheExtensionUnlessTheNameEndsInIt) {
  // The extension is matched case-sensitively: "export.CSV" gets ".csv" appended, as do "data.txt"
  // and the bare ".csv". A relative "sub/report" stays under the start folder.
  const std::pair<const char*, const char*> cases[] = {
      {"export", "export.csv"},         {"export.csv", "export.csv"}, {"export.CSV", "export.CSV.csv"},
      {"data.txt", "data.txt.csv"},     {".csv", ".csv.csv"},         {"sub/report", "sub/report.csv"},
  };
  for (const auto& [typed, expected] : cases) {
    // The record is reset before each case so one case's decision cannot satisfy the next.
    outcome = {};
    FileSelectionDialog* dialog = save_dialog(QString::fromUtf8(typed), false);
    uitest::stroke(Qt::Key_Return);
    ASSERT_TRUE(outcome.paths) << typed;
    EXPECT_EQ(*outcome.paths, QStringList{q(dir / expected)}) << typed;
    EXPECT_EQ(outcome.cancels, 0);
    EXPECT_TRUE(dialog->is_closed());
    uitest::settle();
  }
}

TEST_F(FileDialogs, OverwriteQuestionAnsweredNoKeepsTheDialogWithWorkingKeys) {
  // "data" becomes data.csv, which SetUp created, so Return raises the overwrite question instead
  // of deciding. Answering N must keep the dialog open with no callback fired.
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("data"));
  uitest::stroke(Qt::Key_Return);
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&window);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            tavoru::dialogs::spaced_lines_html(QStringLiteral("\"data.csv\"\nは既に存在します。上書きしますか？")));
  EXPECT_EQ(question->panel()->size(), QSize(640, 300));
  uitest::stroke(Qt::Key_N);
  EXPECT_FALSE(dialog->is_closed());
  EXPECT_EQ(outcome.decisions + outcome.cancels, 0);

  // Enter asks again; yes decides with the existing file.
  uitest::stroke(Qt::Key_Return);
  question = uitest::open_box<tavoru::dialogs::YesNoBox>(&window);
  ASSERT_NE(question, nullptr);
  question->button_no()->click();
  uitest::settle();
  // The keys still work after a click into a text field and out again.
  QTest::mouseClick(dialog->dialog_layout()->text_filename, Qt::LeftButton);
  QTest::mouseClick(dialog->dialog_layout()->filechooser->view()->viewport(), Qt::LeftButton, {}, QPoint(5, 400));
  uitest::stroke(Qt::Key_Return);
  ASSERT_NE(uitest::open_box<tavoru::dialogs::YesNoBox>(&window), nullptr);
  uitest::stroke(Qt::Key_Y);
  EXPECT_EQ(outcome.decisions, 1);
  ASSERT_TRUE(outcome.paths);
  EXPECT_EQ(*outcome.paths, QStringList{q(dir / "data.csv")});
  // Closed: later keys reach neither callback.
  uitest::stroke(Qt::Key_Escape);
  uitest::stroke(Qt::Key_Return);
  EXPECT_EQ(outcome.decisions + outcome.cancels, 1);
}

TEST_F(FileDialogs, EscapeCancelsOnceAndAnEmptyNameDisablesTheDecision) {
  // Clearing the name disables the decision button, and Return with the dialog focused must not
  // decide. Two Escapes must give only one cancel.
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  d.text_filename->clear();
  EXPECT_FALSE(d.button_decision->isEnabled());
  dialog->setFocus();
  uitest::stroke(Qt::Key_Return);
  EXPECT_FALSE(dialog->is_closed());
  EXPECT_EQ(outcome.decisions, 0);
  uitest::stroke(Qt::Key_Escape);
  uitest::stroke(Qt::Key_Escape);
  EXPECT_TRUE(dialog->is_closed());
  EXPECT_EQ(outcome.cancels, 1);
  EXPECT_EQ(outcome.decisions, 0);
}

TEST_F(FileDialogs, LayoutRowsAndEnabledStatesFollowTheType) {
  struct Case {
    const char* what;
    FileSelectionDialog* dialog;
    bool make_dir, name_field, type_list;
    QString name_label;
  };
  // All three dialogs are created before the loop, and the save one is already shown. Save enables
  // the new-folder button, the name field and the type list. Open enables only the type list.
  // Folder enables only the new-folder button and labels the name field "フォルダ名：".
  const Case cases[] = {
      {"save", save_dialog(QStringLiteral("export.csv")), true, true, true, QStringLiteral("ファイル名：")},
      {"open",
       new tavoru::dialogs::OpenFileDialog(on_paths(), on_cancel(), QStringLiteral("ファイルを開く"),
                                           QStringLiteral("開く"), tavoru::dialogs::kFileDialogSizeHint,
                                           tavoru::dialogs::kFileDialogSize, false, q(dir.path()),
                                           tavoru::dialogs::all_files_filter(), &window),
       false, false, true, QStringLiteral("ファイル名：")},
      {"folder",
       new tavoru::dialogs::FolderSelectionDialog(on_paths(), on_cancel(), QStringLiteral("フォルダを選択"),
                                                  QStringLiteral("選択"), tavoru::dialogs::kFileDialogSizeHint,
                                                  tavoru::dialogs::kFileDialogSize, q(dir.path()), &window),
       true, false, false, QStringLiteral("フォルダ名：")},
  };
  // The location field starts with its cursor at 0. The list's height is the layout's height minus
  // 264 and 16. The panel is 720 × 540, which equals 0.9 of the 800 × 600 window. Each Escape
  // cancels one dialog, so cancels reaches 3.
  for (const Case& c : cases) {
    c.dialog->show();
    tavoru::dialogs::DialogLayout& d = *c.dialog->dialog_layout();
    EXPECT_FALSE(d.label_drive->isVisible()) << c.what << ": paths begin with /, no drive letters";
    EXPECT_FALSE(d.spinner_drive->isVisible()) << c.what;
    EXPECT_TRUE(d.spinner_drive->currentText().isEmpty()) << c.what;
    EXPECT_FALSE(d.button_to_prev->isEnabled()) << c.what;
    EXPECT_EQ(d.button_make_dir->isEnabled(), c.make_dir) << c.what;
    EXPECT_EQ(d.text_filename->isEnabled(), c.name_field) << c.what;
    EXPECT_EQ(d.text_filename->palette().color(QPalette::Disabled, QPalette::Text),
              d.text_filename->palette().color(QPalette::Active, QPalette::Text))
        << c.what << ": a disabled name field looks enabled";
    EXPECT_EQ(d.spinner_type->isEnabled(), c.type_list) << c.what;
    EXPECT_EQ(d.label_filename->text(), c.name_label) << c.what;
    EXPECT_EQ(d.text_current_dir->text(), q(dir.path())) << c.what;
    EXPECT_EQ(d.text_current_dir->cursorPosition(), 0) << c.what;
    // Heights: 48-high rows, 72 for the buttons; the list takes the rest.
    EXPECT_EQ(d.button_decision->height(), 48) << c.what;
    EXPECT_EQ(d.text_current_dir->height(), 32) << c.what;
    EXPECT_EQ(d.filechooser->height(), d.height() - 264 - 16) << c.what;
    EXPECT_EQ(c.dialog->panel()->size(), QSize(720, 540)) << c.what;
    uitest::stroke(Qt::Key_Escape);
    uitest::settle();
  }
  EXPECT_EQ(outcome.cancels, 3);
  EXPECT_EQ(outcome.decisions, 0);
}

TEST_F(FileDialogs, BackStepsThroughTheThreeFoldersVisitedBefore) {
  // "b" is resolved against the shown folder a, and the trailing "/" is dropped. After three
  // moves, the history holds the three earlier folders, oldest first, and the cursor sits at the
  // end of the field.
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  go_to(d, q(dir / "a"));
  go_to(d, QStringLiteral("b"));  // relative to the folder shown
  go_to(d, q(dir / "a/b/c") + QStringLiteral("/"));
  EXPECT_EQ(d.current_dir(), q(dir / "a/b/c"));
  EXPECT_EQ(d.history(), (QStringList{q(dir.path()), q(dir / "a"), q(dir / "a/b")}));
  EXPECT_EQ(d.text_current_dir->cursorPosition(), d.text_current_dir->text().size());

  // Back pops the history newest first: a/b, a, then the start folder. After the last step, the
  // history is empty and back is disabled.
  for (const auto& expected : {dir / "a/b", dir / "a", dir.path()}) {
    ASSERT_TRUE(d.button_to_prev->isEnabled());
    d.button_to_prev->click();
    EXPECT_EQ(d.current_dir(), q(expected));
    EXPECT_EQ(d.text_current_dir->text(), q(expected));
  }
  EXPECT_FALSE(d.button_to_prev->isEnabled());
  EXPECT_TRUE(d.history().isEmpty());

  // Entering a folder from the list counts as a change too.
  tavoru::dialogs::FileList& list = *d.filechooser;
  // With the all-files filter, the root lists 4 entries. One click on "empty" must enter it and
  // push the root onto the history.
  ASSERT_TRUE(listed(list, 4));
  const QModelIndex empty = list.model()->index(q(dir / "empty"));
  QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(empty).center());
  EXPECT_EQ(d.current_dir(), q(dir / "empty"));
  EXPECT_EQ(d.history(), QStringList{q(dir.path())});
  uitest::stroke(Qt::Key_Escape);
}

TEST_F(FileDialogs, LocationFieldTakesFoldersAndFilesAndRestoresOtherTexts) {
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  // A quoted path to a file moves to the folder that holds the file.
  go_to(d, QLatin1Char('"') + q(dir / "a/inner.txt") + QLatin1Char('"'));
  EXPECT_EQ(d.current_dir(), q(dir / "a"));
  EXPECT_EQ(d.text_current_dir->text(), q(dir / "a"));

  // A missing folder, empty text and "/" are all refused. The folder stays a, its text is put back
  // with the cursor at the end, and the history keeps only its one entry.
  for (const QString& typed : {q(dir / "missing"), QString(), QStringLiteral("/")}) {
    go_to(d, typed);
    EXPECT_EQ(d.current_dir(), q(dir / "a")) << typed.toStdString();
    EXPECT_EQ(d.text_current_dir->text(), q(dir / "a")) << typed.toStdString();
    EXPECT_EQ(d.text_current_dir->cursorPosition(), d.text_current_dir->text().size());
  }
  EXPECT_EQ(d.history(), QStringList{q(dir.path())});
  // Enter in the location field moves; it does not decide.
  EXPECT_EQ(outcome.decisions + outcome.cancels, 0);
  // Escape belongs to the field while it has the focus; the dialog's once it is left.
  uitest::stroke(Qt::Key_Escape);
  EXPECT_FALSE(dialog->is_closed());
  // The click on the label moves the focus out of the location field, so the next Escape cancels
  // the dialog.
  QTest::mouseClick(d.label_filename, Qt::LeftButton);
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(outcome.cancels, 1);
}

TEST_F(FileDialogs, HomeFolderAndPresentationToggle) {
  // HOME points at the test's empty folder for this test only. The home button's move counts as a
  // change, which enables back.
  testsupport::ScopedEnv home("HOME", (dir / "empty").string());
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  d.button_home->click();
  EXPECT_EQ(d.current_dir(), q(dir / "empty"));
  EXPECT_TRUE(d.button_to_prev->isEnabled());
  EXPECT_FALSE(d.filechooser->is_icon_presentation());
  d.button_toggle_view->click();
  EXPECT_TRUE(d.filechooser->is_icon_presentation());
  d.button_toggle_view->click();
  EXPECT_FALSE(d.filechooser->is_icon_presentation());
  uitest::stroke(Qt::Key_Escape);
}

TEST_F(FileDialogs, NewFolderReportsAnExistingNameAndKeepsTheKeys) {
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  // Both an existing name and an empty name must produce the same "already exists" message box.
  // After Return closes it, the dialog stays open in its start folder.
  for (const QString& name : {QStringLiteral("a"), QString()}) {
    d.button_make_dir->click();
    auto* input = uitest::open_box<InputBox>(&window);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->message_label()->text(),
              tavoru::dialogs::spaced_lines_html(QStringLiteral("作成するフォルダの名前を入力してください。")));
    QTest::keyClicks(input->text_input(), name);
    uitest::stroke(Qt::Key_Return);
    auto* error = uitest::open_box<tavoru::dialogs::MessageBox>(&window);
    ASSERT_NE(error, nullptr) << name.toStdString();
    EXPECT_EQ(error->message_label()->text(),
              tavoru::dialogs::spaced_lines_html(QStringLiteral("既に同名のフォルダが存在します。")));
    uitest::stroke(Qt::Key_Return);
    uitest::settle();
    EXPECT_FALSE(dialog->is_closed());
    EXPECT_EQ(d.current_dir(), q(dir.path()));
  }
  // The dialog answers its keys again: Enter decides.
  uitest::stroke(Qt::Key_Return);
  EXPECT_EQ(outcome.decisions, 1);
}

TEST_F(FileDialogs, NewFolderIsCreatedWithItsParentsAndEntered) {
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  d.button_make_dir->click();
  auto* input = uitest::open_box<InputBox>(&window);
  ASSERT_NE(input, nullptr);
  // Inserting the text puts the non-ASCII name in the input without key events. The slash makes
  // both levels, created at once.
  input->text_input()->insert(QStringLiteral("新規/下位"));  // typed text beyond ASCII
  input->button_ok()->click();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "新規/下位"));
  // A folder is made to save into: the dialog is in it, and back leads to where it was made.
  EXPECT_EQ(d.current_dir(), q(dir / "新規/下位"));
  // A single back step returns to the start folder, so the two-level creation counts as one move.
  d.button_to_prev->click();
  EXPECT_EQ(d.current_dir(), q(dir.path()));
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(outcome.cancels, 1);
}

TEST_F(FileDialogs, NewFolderCancelledGivesTheKeysBack) {
  FileSelectionDialog* dialog = save_dialog(QStringLiteral("x"));
  dialog->dialog_layout()->button_make_dir->click();
  ASSERT_NE(uitest::open_box<InputBox>(&window), nullptr);
  // The click on the input box's label takes the focus out of its text field. Inside the field,
  // Escape does not cancel the box.
  QTest::mouseClick(uitest::open_box<InputBox>(&window)->message_label(), Qt::LeftButton);
  uitest::stroke(Qt::Key_Escape);  // cancels the input box, not the dialog
  EXPECT_FALSE(dialog->is_closed());
  uitest::settle();
  // After settling, the dialog has the keys back, and this Escape cancels it.
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(outcome.cancels, 1);
}

TEST_F(FileDialogs, OpenDecidesWithTheSelectedFilesOrCancelsWithNone) {
  // The dialog opens with a "CSV" filter (*.csv) first and "すべて" (*) second, and true as the
  // boolean argument.
  auto open = [&] {
    auto* dialog = new tavoru::dialogs::OpenFileDialog(
        on_paths(), on_cancel(), QStringLiteral("ファイルを開く"), QStringLiteral("開く"),
        tavoru::dialogs::kFileDialogSizeHint, tavoru::dialogs::kFileDialogSize, true, q(dir.path()),
        {{QStringLiteral("CSV"), {QStringLiteral("*.csv")}}, {QStringLiteral("すべて"), {QStringLiteral("*")}}},
        &window);
    dialog->show();
    return dialog;
  };
  FileSelectionDialog* dialog = open();
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  // Under the CSV filter, three entries are listed. Switching to the second filter adds notes.txt.
  ASSERT_TRUE(listed(*d.filechooser, 3)) << "folders a and empty, and data.csv";
  d.spinner_type->setCurrentIndex(1);
  ASSERT_TRUE(listed(*d.filechooser, 4));
  // Selecting two files fills the name field with both names, each quoted and separated by a
  // space. Return then decides with both full paths.
  d.filechooser->select_names({QStringLiteral("data.csv"), QStringLiteral("notes.txt")});
  EXPECT_EQ(d.text_filename->text(), QStringLiteral("\"data.csv\" \"notes.txt\""));
  uitest::stroke(Qt::Key_Return);
  ASSERT_TRUE(outcome.paths);
  EXPECT_EQ(*outcome.paths, (QStringList{q(dir / "data.csv"), q(dir / "notes.txt")}));
  uitest::settle();

  // Nothing selected: the decision button stays off; a decision would count as cancel.
  outcome = {};
  dialog = open();
  // In a new dialog with nothing selected, the name field is empty, the button is disabled and
  // Return does nothing. Escape then gives the single cancel.
  EXPECT_TRUE(dialog->dialog_layout()->text_filename->text().isEmpty());
  EXPECT_FALSE(dialog->dialog_layout()->button_decision->isEnabled());
  uitest::stroke(Qt::Key_Return);
  EXPECT_FALSE(dialog->is_closed());
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(outcome.cancels, 1);
}

TEST_F(FileDialogs, FolderDialogDecidesWithTheFolderShownButNotWithARoot) {
  auto* dialog = new tavoru::dialogs::FolderSelectionDialog(
      on_paths(), on_cancel(), QStringLiteral("フォルダを選択"), QStringLiteral("選択"),
      tavoru::dialogs::kFileDialogSizeHint, tavoru::dialogs::kFileDialogSize, q(dir / "a/b"), &window);
  dialog->show();
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  // The name field shows the last component of the start folder.
  EXPECT_EQ(d.text_filename->text(), QStringLiteral("b"));
  go_to(d, QStringLiteral("/"));  // separators only: put back
  EXPECT_EQ(d.current_dir(), q(dir / "a/b"));
  // "/." passes the location check and reaches the root. The root's folder name is empty, which
  // clears the name field and disables the decision.
  go_to(d, QStringLiteral("/."));
  EXPECT_EQ(d.current_dir(), QDir::rootPath());
  EXPECT_TRUE(d.text_filename->text().isEmpty());
  EXPECT_FALSE(d.button_decision->isEnabled());
  // Stepping back to a/b restores a decidable folder, so Return decides with it.
  d.to_previouse_path();
  dialog->setFocus();
  uitest::stroke(Qt::Key_Return);
  ASSERT_TRUE(outcome.paths);
  EXPECT_EQ(*outcome.paths, QStringList{q(dir / "a/b")});
}

TEST_F(FileDialogs, StartFolderRule) {
  // An existing folder is kept as it is. An existing file, or a missing file whose parent exists,
  // gives the parent folder. A path whose parent is also missing falls back to the home folder.
  const std::pair<QString, QString> cases[] = {
      {q(dir / "a"), q(dir / "a")},
      {q(dir / "data.csv"), q(dir.path())},
      {q(dir / "missing.csv"), q(dir.path())},
      {q(dir / "missing/deeper"), QDir::homePath()},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(FileSelectionDialog::starting_folder(given), expected) << given.toStdString();
  }
  // An empty path gives the current working folder.
  EXPECT_EQ(FileSelectionDialog::starting_folder({}), QDir::currentPath());
}

// The derived fixture reuses the window and the temporary tree for the input box tests.
class InputBoxes : public FileDialogs {};

TEST_F(InputBoxes, FieldHasTheFocusAndEnterConfirmsOnceWithTheText) {
  std::vector<QString> confirmed;
  int cancels = 0;
  // The input box opens with "初期" as its text, "ヒント" as its placeholder and "作成" on its OK button.
  auto* box = new InputBox(
      QStringLiteral("名前："), [&](const QString& text) { confirmed.push_back(text); }, [&] { ++cancels; },
      QStringLiteral("作成"), tavoru::dialogs::SizeHint{}, tavoru::dialogs::kDefaultBoxSize, QStringLiteral("初期"),
      QStringLiteral("ヒント"), &window);
  box->show();
  EXPECT_TRUE(box->text_input()->hasFocus());
  EXPECT_EQ(box->text_input()->text(), QStringLiteral("初期"));
  EXPECT_EQ(box->text_input()->placeholderText(), QStringLiteral("ヒント"));
  EXPECT_EQ(box->button_ok()->text(), QStringLiteral("作成"));
  EXPECT_EQ(box->button_cancel()->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(box->text_input()->height(), 32);
  // While the text field has the focus, Escape does not cancel the box. The text is inserted after
  // "初期", and of the two Returns only the first confirms, with "初期フォルダ".
  uitest::stroke(Qt::Key_Escape);  // the field's: the box stays
  EXPECT_TRUE(box->isVisible());
  box->text_input()->insert(QStringLiteral("フォルダ"));
  uitest::stroke(Qt::Key_Return);
  uitest::stroke(Qt::Key_Return);
  EXPECT_EQ(confirmed, std::vector<QString>{QStringLiteral("初期フォルダ")});
  EXPECT_EQ(cancels, 0);
}

TEST_F(InputBoxes, OutsideTheFieldEscapeCancelsAndEnterConfirms) {
  struct Case {
    Qt::Key key;
    int confirms, cancels;
  } cases[] = {{Qt::Key_Escape, 0, 1}, {Qt::Key_Return, 1, 0}};
  // Each key is sent twice, and only the first must act. Clicking the label takes the focus out of
  // the field first, so Escape cancels the box.
  for (const Case& c : cases) {
    int confirms = 0;
    int cancels = 0;
    QString text = QStringLiteral("unset");
    auto* box = new InputBox(
        QStringLiteral("名前："),
        [&](const QString& t) {
          ++confirms;
          text = t;
        },
        [&] { ++cancels; }, QStringLiteral("OK"), tavoru::dialogs::SizeHint{}, tavoru::dialogs::kDefaultBoxSize, {}, {},
        &window);
    box->show();
    QTest::mouseClick(box->message_label(), Qt::LeftButton);
    EXPECT_FALSE(box->text_input()->hasFocus());
    uitest::stroke(c.key);
    uitest::stroke(c.key);
    EXPECT_EQ(confirms, c.confirms) << c.key;
    EXPECT_EQ(cancels, c.cancels) << c.key;
    if (c.confirms == 1) {
      EXPECT_TRUE(text.isEmpty()) << "an empty text is passed on";
    }
    uitest::settle();
  }
}

// location_text strips the quotes and trailing slashes. A bare "/" becomes empty, which is why "/"
// is refused in the location field. The root has no folder name, and only a path with a drive
// letter yields a drive.
TEST(FilePaths, LocationTextAndFolderNames) {
  EXPECT_EQ(tavoru::dialogs::location_text(QStringLiteral("\"/tmp/x//\"")), QStringLiteral("/tmp/x"));
  EXPECT_EQ(tavoru::dialogs::location_text(QStringLiteral("/")), QString());
  EXPECT_EQ(tavoru::dialogs::folder_name(QStringLiteral("/tmp/x")), QStringLiteral("x"));
  EXPECT_EQ(tavoru::dialogs::folder_name(QStringLiteral("/")), QString());
  EXPECT_EQ(tavoru::dialogs::drive_of(QStringLiteral("/tmp")), QString());
  EXPECT_EQ(tavoru::dialogs::drive_of(QStringLiteral("C:\\Users")), QStringLiteral("C:"));
}

}  // namespace
