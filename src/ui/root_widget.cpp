/*
 * Builds the window's content as a column with the action bar above the screen switcher, then
 * creates the main and version screens and the list-file commands. Every action-bar callback and
 * keyboard shortcut is routed to the main screen. A shortcut only acts while the menu it mirrors
 * is enabled and no modal view is open. Closing is intercepted while the main screen holds results
 * not yet taken: the close is ignored and the user is asked. Agreement sets close_agreed_ and
 * calls close() again, which then passes through.
 */
#include "ui/root_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

#include "my_dialogs/modal_view.h"
#include "ui/list_file_commands.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
#include "ui/version_screen.h"

namespace tavoru::ui {

RootWidget::RootWidget(tavoru::engine::Logger logger, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  actionbar_ = new MyActionBar(this);
  screen_manager_ = new ScreenManager(this);
  column->addWidget(actionbar_);
  // Stretch factor 1 gives the screen switcher all the height the action bar does not take.
  column->addWidget(screen_manager_, 1);

  // The main screen sets the menus' first state as it is built.
  main_screen_ = new MainScreen(*screen_manager_, *actionbar_, logger);
  screen_manager_->add_widget(kMainScreenName, main_screen_);
  version_screen_ = new VersionScreen();
  screen_manager_->add_widget(kVersionScreenName, version_screen_);
  // The main screen was added first, so it is already current and set_current returns at once; no
  // slide runs at start-up.
  screen_manager_->set_current(kMainScreenName, ScreenManager::Direction::Left);

  actionbar_->previous_icon_clicked = [this] { on_previous_icon_click(); };
  actionbar_->group_paste_clicked = [this](app::ItemType type) { on_group_paste_click(type); };
  actionbar_->group_copy_clicked = [this](app::ItemType type) { on_group_copy_click(type); };
  actionbar_->group_clear_clicked = [this](app::ItemType type) { on_group_clear_click(type); };
  actionbar_->group_export_clicked = [this](app::FileType type) { on_group_export_click(type); };
  // The logger is moved in here, its last use in the constructor.
  list_file_commands_ = new ListFileCommands(*main_screen_, *actionbar_, *this, std::move(logger));

  // add_shortcuts reads the action bar's groups and the main screen, so it runs after both exist.
  add_shortcuts();
}

void RootWidget::add_shortcuts() {
  struct Keys {
    QKeySequence keys;
    MenuGroup* group;
    std::function<void()> command;
  };
  // Each entry pairs a key sequence with the menu whose enabled state gates it. Ctrl+C copies
  // ItemType::kAll.
  const Keys shortcuts[] = {
      {QKeySequence::Paste, actionbar_->group_paste(), [this] { main_screen_->paste_by_keys(); }},
      {QKeySequence::Copy, actionbar_->group_copy(), [this] { on_group_copy_click(app::ItemType::kAll); }},
      // Ctrl+S saves a list that came from a file back in its shape, and exports any other.
      {QKeySequence::Save, actionbar_->group_export(),
       [this] {
         if (!list_file_commands_->opened_path().empty()) {
           list_file_commands_->save_file_dialog();
         } else {
           on_group_export_click(app::FileType::kCsvUtf8Bom);
         }
       }},
  };
  for (const Keys& k : shortcuts) {
    // Each shortcut is parented to this widget, so it lives as long as the window.
    auto* shortcut = new QShortcut(k.keys, this);
    // A key acts like its menu: not while the menu is greyed out, nor under an open box.
    connect(shortcut, &QShortcut::activated, this, [this, group = k.group, command = k.command] {
      // group and command are captured by value because the shortcuts array is gone once
      // add_shortcuts returns.
      if (group->isEnabled() && !dialogs::has_open_view(this)) command();
    });
  }
  // The index counts items in the order they were added to the group's drop-down. The keys shown
  // there are display only; the QShortcut above does the work.
  actionbar_->group_copy()->show_keys(4, QKeySequence(QKeySequence::Copy));
  actionbar_->group_export()->show_keys(0, QKeySequence(QKeySequence::Save));
  actionbar_->group_paste()->setToolTip(QStringLiteral("Ctrl+V： 貼り付ける列は、クリップボードの内容から選びます"));
}

void RootWidget::keyPressEvent(QKeyEvent* event) {
  // Both the main Return key and the keypad Enter start the search, except while a modal view is
  // open, when the key goes to the base handler instead.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !dialogs::has_open_view(this)) {
    main_screen_->start_by_keys();
    return;
  }
  // The base handler ignores the key, so it passes on to the parent.
  QWidget::keyPressEvent(event);
}

void RootWidget::closeEvent(QCloseEvent* event) {
  // close_agreed_ lets the second close(), made from the prompt's answer, through without asking
  // again.
  if (close_agreed_ || !main_screen_->results_untaken()) {
    QWidget::closeEvent(event);
    return;
  }
  // The close is refused now; the prompt decides whether it happens later.
  event->ignore();
  // A close request while a view is already open adds no second prompt.
  if (dialogs::has_open_view(this)) return;
  main_screen_->ask_before_discarding("アプリを終了", [this] {
    close_agreed_ = true;
    close();
  });
}

// stop_tasks runs in the destructor body, which C++ runs before the QWidget base deletes the child
// widgets.
RootWidget::~RootWidget() { main_screen_->stop_tasks(); }

void RootWidget::on_previous_icon_click() { main_screen_->switch_screen(); }
void RootWidget::on_group_paste_click(app::ItemType item_type) { main_screen_->paste_to_address_list(item_type); }
void RootWidget::on_group_copy_click(app::ItemType item_type) { main_screen_->copy_data_to_clipboard(item_type); }
void RootWidget::on_group_clear_click(app::ItemType item_type) { main_screen_->clear_address_list_data(item_type); }
void RootWidget::on_group_export_click(app::FileType file_type) {
  main_screen_->export_address_list_to_file(file_type);
}

}  // namespace tavoru::ui
