/*
 * Builds a fixed-height bar holding an app icon button and four drop-down groups for pasting,
 * copying, clearing and exporting. Each MenuGroup is a flat push button that opens its own QMenu
 * on press. The menu's width is a set multiple of the button's, and it is kept inside the window.
 * The groups' items come from fixed tables, and choosing one calls the bar's matching callback
 * member with that item's column or file type. The bar paints its own dark background and a darker
 * bottom edge.
 */
#include "ui/my_action_bar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <cmath>
#include <utility>
#include <vector>

#include "app/resource_path.h"

namespace tavoru::ui {

namespace {

using app::FileType;
using app::ItemType;

// The paste and copy menus name the same columns, in this order.
const std::vector<std::pair<QString, ItemType>>& column_items() {
  // Built once on first use. The order here is the menu order, and show_keys counts its index in
  // it.
  static const std::vector<std::pair<QString, ItemType>> items = {
      {QStringLiteral("郵便番号"), ItemType::kZipcode},
      {QStringLiteral("住所"), ItemType::kAddress},
      {QStringLiteral("事業所名"), ItemType::kName},
      {QStringLiteral("住所＋事業所名"), ItemType::kAddressAndName},
      {QStringLiteral("郵便番号＋住所＋事業所名"), ItemType::kAll},
  };
  return items;
}

const std::vector<std::pair<QString, ItemType>>& clear_items() {
  // すべて comes first, so it is item 0 of the clear menu.
  static const std::vector<std::pair<QString, ItemType>> items = {
      {QStringLiteral("すべて"), ItemType::kAll},
      {QStringLiteral("郵便番号"), ItemType::kZipcode},
      {QStringLiteral("住所"), ItemType::kAddress},
      {QStringLiteral("事業所名"), ItemType::kName},
  };
  return items;
}

const std::vector<std::pair<QString, FileType>>& export_items() {
  static const std::vector<std::pair<QString, FileType>> items = {
      {QStringLiteral("CSV ファイル（UTF-8   BOM あり）"), FileType::kCsvUtf8Bom},
      {QStringLiteral("CSV ファイル（UTF-8   BOM なし）"), FileType::kCsvUtf8},
      {QStringLiteral("CSV ファイル（Shift_JIS）"), FileType::kCsvShiftJis},
  };
  return items;
}

// Adds the items to the group; each calls the callback (read when chosen) with its value.
template <typename Value>
void fill(MenuGroup* group, const std::vector<std::pair<QString, Value>>& items,
          const std::function<void(Value)>& callback) {
  for (const auto& [label, value] : items) {
    // The callback is held by reference and must outlive the items. Each item keeps its own copy
    // of the value, and an empty callback makes the item do nothing.
    group->add_item(label, [&callback, value = value] {
      if (callback) callback(value);
    });
  }
}

}  // namespace

MenuGroup::MenuGroup(const QString& text, double width_factor, QWidget* parent)
    : QPushButton(text, parent), dropdown_(new QMenu(this)), width_factor_(width_factor) {
  setFocusPolicy(Qt::NoFocus);
  setFlat(true);
  // The menu opens on press rather than on click, so it appears at once.
  connect(this, &QPushButton::pressed, this, &MenuGroup::open_dropdown);
  // The drop-down takes the release of the press that opened it; the button
  // must not stay down meanwhile.
  connect(dropdown_, &QMenu::aboutToHide, this, [this] { setDown(false); });
}

void MenuGroup::add_item(const QString& label, std::function<void()> on_choose) {
  QAction* action = dropdown_->addAction(label);
  connect(action, &QAction::triggered, this, [on_choose = std::move(on_choose)] { on_choose(); });
}

void MenuGroup::show_keys(int index, const QKeySequence& keys) {
  QAction* action = dropdown_->actions().at(index);
  action->setShortcut(keys);
  // With WidgetShortcut the keys are shown beside the label but act only while the menu itself has
  // focus.
  action->setShortcutContext(Qt::WidgetShortcut);
}

void MenuGroup::open_dropdown() {
  // The menu's width is a multiple of the button's: a 200 px button with factor 1.5 gives a 300 px
  // menu.
  const int dropdown_width = static_cast<int>(std::lround(width() * width_factor_));
  dropdown_->setFixedWidth(dropdown_width);
  // Below the button, moved left where it would leave the window.
  QPoint at = mapTo(window(), QPoint(0, height()));
  // In an 800 px window, a 300 px menu at x 600 moves to 500; a menu wider than the window goes to
  // 0.
  at.setX(std::max(0, std::min(at.x(), window()->width() - dropdown_width)));
  dropdown_->popup(window()->mapToGlobal(at));
}

MyActionBar::MyActionBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(4);

  app_icon_ = new QToolButton(this);
  app_icon_->setObjectName(QStringLiteral("app_icon"));
  app_icon_->setIcon(QIcon(QString::fromStdString(app::get_resource_path("images/image_512.png"))));
  app_icon_->setIconSize(QSize(kIconSize, kIconSize));
  app_icon_->setAutoRaise(true);
  app_icon_->setFocusPolicy(Qt::NoFocus);
  // Nothing happens while previous_icon_clicked is empty.
  connect(app_icon_, &QToolButton::pressed, this, [this] {
    if (previous_icon_clicked) previous_icon_clicked();
  });
  row->addWidget(app_icon_);
  row->addSpacing(8);

  group_paste_ = new MenuGroup(QStringLiteral("住所リストに貼り付け"), 1.5, this);
  group_copy_ = new MenuGroup(QStringLiteral("住所リストをコピー"), 1.5, this);
  group_clear_ = new MenuGroup(QStringLiteral("住所リストをクリア"), 1.0, this);
  group_export_ = new MenuGroup(QStringLiteral("ファイル出力"), 2.4, this);
  group_paste_->setObjectName(QStringLiteral("group_paste"));
  group_copy_->setObjectName(QStringLiteral("group_copy"));
  group_clear_->setObjectName(QStringLiteral("group_clear"));
  group_export_->setObjectName(QStringLiteral("group_export"));
  fill(group_paste_, column_items(), group_paste_clicked);
  fill(group_copy_, column_items(), group_copy_clicked);
  fill(group_clear_, clear_items(), group_clear_clicked);
  fill(group_export_, export_items(), group_export_clicked);
  for (MenuGroup* group : {group_paste_, group_copy_, group_clear_, group_export_}) {
    // Ignored width with stretch 1 gives the four groups equal widths whatever their labels.
    group->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    row->addWidget(group, 1);
  }
}

void MyActionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(58, 58, 64));
  painter.setPen(QColor(20, 20, 22));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace tavoru::ui
