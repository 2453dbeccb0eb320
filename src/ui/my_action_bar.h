#pragma once
// The action bar across the top of the window: the application icon, which
// acts on press, and four drop-down menus for the address list. Each menu is
// one button that can be disabled as a whole; its drop-down opens on press,
// as wide as a multiple of the button's width at that moment, and an item
// acts on release.
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "app/enums.h"

class QMenu;
class QToolButton;

namespace tavoru::ui {

class MenuGroup : public QPushButton {
  Q_OBJECT
 public:
  // width_factor: the drop-down's width as a multiple of the button's width.
  MenuGroup(const QString& text, double width_factor, QWidget* parent = nullptr);
  void add_item(const QString& label, std::function<void()> on_choose);
  QMenu* dropdown() const { return dropdown_; }
  double width_factor() const { return width_factor_; }
  // Shows the drop-down below the button, as a press does.
  void open_dropdown();
  // Shows keys beside the item at index, which the window's shortcut acts on;
  // the item itself answers them only while its drop-down is open.
  void show_keys(int index, const QKeySequence& keys);

 private:

  QMenu* dropdown_ = nullptr;
  double width_factor_;
};

class MyActionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 48;
  static constexpr int kIconSize = 32;

  explicit MyActionBar(QWidget* parent = nullptr);

  QToolButton* app_icon() const { return app_icon_; }
  MenuGroup* group_paste() const { return group_paste_; }
  MenuGroup* group_copy() const { return group_copy_; }
  MenuGroup* group_clear() const { return group_clear_; }
  MenuGroup* group_export() const { return group_export_; }

  // Set by the root widget.
  std::function<void()> previous_icon_clicked;
  std::function<void(app::ItemType)> group_paste_clicked;
  std::function<void(app::ItemType)> group_copy_clicked;
  std::function<void(app::ItemType)> group_clear_clicked;
  std::function<void(app::FileType)> group_export_clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* app_icon_ = nullptr;
  MenuGroup* group_paste_ = nullptr;
  MenuGroup* group_copy_ = nullptr;
  MenuGroup* group_clear_ = nullptr;
  MenuGroup* group_export_ = nullptr;
};

}  // namespace tavoru::ui
