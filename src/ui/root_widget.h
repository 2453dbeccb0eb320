#pragma once
// The content of the application window: the action bar across the top and
// the screen switcher below it with the main screen and the version screen.
// Every menu choice and its keys (Ctrl+V paste, Ctrl+C copy of all three
// columns, Ctrl+S export as UTF-8 with BOM) go on to the main screen.
#include <QWidget>

#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::ui {

class ListFileCommands;
class MainScreen;
class MyActionBar;
class ScreenManager;
class VersionScreen;

class RootWidget : public QWidget {
  Q_OBJECT
 public:
  explicit RootWidget(tavoru::engine::Logger logger, QWidget* parent = nullptr);
  // Waits for the main screen's workers before any widget goes.
  ~RootWidget() override;

  MyActionBar* actionbar() const { return actionbar_; }
  ScreenManager* screen_manager() const { return screen_manager_; }
  MainScreen* main_screen() const { return main_screen_; }
  VersionScreen* version_screen() const { return version_screen_; }
  ListFileCommands* list_file_commands() const { return list_file_commands_; }

  void on_previous_icon_click();
  void on_group_paste_click(app::ItemType item_type);
  void on_group_copy_click(app::ItemType item_type);
  void on_group_clear_click(app::ItemType item_type);
  void on_group_export_click(app::FileType file_type);

 protected:
  // Closing with results neither copied nor exported asks first.
  void closeEvent(QCloseEvent* event) override;
  // Enter that no widget took starts the search.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void add_shortcuts();
  bool close_agreed_ = false;
  MyActionBar* actionbar_ = nullptr;
  ScreenManager* screen_manager_ = nullptr;
  MainScreen* main_screen_ = nullptr;
  VersionScreen* version_screen_ = nullptr;
  ListFileCommands* list_file_commands_ = nullptr;
};

}  // namespace tavoru::ui
