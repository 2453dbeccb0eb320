#pragma once
// Lists kept in files: 「ファイルを開く」 (Ctrl+O, or a CSV file or workbook
// dropped on the window) fills the address list from the file's columns, and
// 「ファイルに保存」 (Ctrl+S) writes the list back in the shape of that file:
// its other columns and sheets kept, the same encoding or a workbook again,
// under a new name suggested beside it. Reading and writing run on the main
// screen's workers; the rest on the UI thread.
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "app/files/list_file.h"
#include "app/list/table_columns.h"
#include "tavoru_engine/logging.h"

namespace tavoru::ui {

class MainScreen;
class MyActionBar;

class ListFileCommands : public QObject {
  Q_OBJECT
 public:
  // Adds the menu items and keys, and takes drops on window.
  ListFileCommands(MainScreen& screen, MyActionBar& actionbar, QWidget& window, tavoru::engine::Logger logger);

  // 「ファイルを開く」: the file dialog, then open_file.
  void open_file_dialog();
  // Reads path and fills the list from it (asking first when the list holds data).
  void open_file(const QString& path);
  // 「ファイルに保存」: the file dialog, then save_file.
  void save_file_dialog();
  void save_file(const std::string& path);

  // The file the list came from; empty when it came from elsewhere.
  const std::string& opened_path() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Opened {
    std::shared_ptr<app::ListFile> file;
    app::TableColumns columns;
    std::string path;
  };
  bool can_open() const;
  void read_file(const std::string& path);
  // UI thread: the file was read; its columns known or to be chosen.
  void use_file(Opened opened, std::optional<app::AddressList> list);
  void choose_columns(Opened opened);
  void fail(const std::string& status, const std::string& detail);

  MainScreen& screen_;
  MyActionBar& actionbar_;
  QWidget& window_;
  tavoru::engine::Logger logger_;
  std::optional<Opened> opened_;
};

}  // namespace tavoru::ui
