// MainScreen: the widgets and their places. Four blocks, each centring a box
// 0.9 of the screen's width: search settings (0.25 of the height), the list
// caption (0.10), the list (0.45) and the status area (0.20).
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "my_dialogs/fraction_layout.h"
#include "ui/address_list_view.h"
#include "ui/area_check_box.h"
#include "ui/main_screen.h"
#include "ui/width_font.h"

namespace tavoru::ui {

namespace {

using dialogs::add_share;
using dialogs::FractionLayout;

template <typename Box>
Box* bare_box(QWidget* owner, int spacing = 0) {
  auto* box = new Box(owner);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(spacing);
  return box;
}

QLabel* make_label(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// Wheel steps over the selector would change the search type by accident.
class SwallowWheel : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

}  // namespace

void MainScreen::build_layout() {
  auto* blocks = new FractionLayout(this);

  // Block 1: search type, hyphen setting | search button.
  auto* settings = new QWidget(this);
  auto* settings_row = bare_box<QHBoxLayout>(settings);
  auto* left = new QWidget(settings);
  auto* left_column = bare_box<QVBoxLayout>(left, 10);
  label_type = make_label(QStringLiteral("検索の種類："), "label_type", left);
  add_share(left_column, label_type, 0.4);

  auto* spinner_row_widget = new QWidget(left);
  auto* spinner_row = bare_box<QHBoxLayout>(spinner_row_widget);
  spinner_type = new QComboBox(spinner_row_widget);
  spinner_type->setObjectName(QStringLiteral("spinner_type"));
  for (app::SearchType type : app::kSearchTypes) spinner_type->addItem(QString::fromUtf8(app::name(type)));
  spinner_type->installEventFilter(new SwallowWheel(spinner_type));
  add_share(spinner_row, spinner_type, 0.8);
  spinner_row->addStretch(200);
  add_share(left_column, spinner_row_widget, 0.4);

  auto* hyphen_row_widget = new QWidget(left);
  auto* hyphen_row = bare_box<QHBoxLayout>(hyphen_row_widget);
  check_hyphen = new AreaCheckBox(hyphen_row_widget);
  check_hyphen->setObjectName(QStringLiteral("check_hyphen"));
  check_hyphen->setChecked(true);
  label_hyphen = make_label(QStringLiteral("郵便番号にハイフンを入れる"), "label_hyphen", hyphen_row_widget);
  add_share(hyphen_row, check_hyphen, 0.15);
  add_share(hyphen_row, label_hyphen, 0.85);
  add_share(left_column, hyphen_row_widget, 0.2);
  add_share(settings_row, left, 0.6);

  auto* right = new QWidget(settings);
  auto* right_place = new FractionLayout(right);
  button_searching = new QPushButton(QStringLiteral("検索開始"), right);
  button_searching->setObjectName(QStringLiteral("button_searching"));
  scale_font_with_width(button_searching, 10);
  right_place->add(button_searching, FractionLayout::centred(0.7, 0.6));
  add_share(settings_row, right, 0.4);
  blocks->add(settings, FractionLayout::centred(0.9, 1.0, QRectF(0, 0, 1, 0.25)));

  // Block 2: caption with the row count | show top, show tail.
  auto* caption = new QWidget(this);
  auto* caption_row = bare_box<QHBoxLayout>(caption);
  label_total = make_label(QStringLiteral("住所リスト （全 0 件）："), "label_total", caption);
  add_share(caption_row, label_total, 0.6);
  auto* buttons = new QWidget(caption);
  auto* buttons_row = bare_box<QHBoxLayout>(buttons, 12);
  button_show_top = new QPushButton(QStringLiteral("▲先頭を表示"), buttons);
  button_show_top->setObjectName(QStringLiteral("button_show_top"));
  button_show_tail = new QPushButton(QStringLiteral("▼末尾を表示"), buttons);
  button_show_tail->setObjectName(QStringLiteral("button_show_tail"));
  add_share(buttons_row, button_show_top, 0.5);
  add_share(buttons_row, button_show_tail, 0.5);
  add_share(caption_row, buttons, 0.4);
  blocks->add(caption, FractionLayout::centred(0.9, 0.6, QRectF(0, 0.25, 1, 0.10)));

  // Block 3: header row (1/9) above the list view (8/9).
  auto* list = new QWidget(this);
  auto* list_column = bare_box<QVBoxLayout>(list);
  auto* header = new HeaderRow(list);
  header->setObjectName(QStringLiteral("header"));
  rv = new AddressListView(list);
  rv->setObjectName(QStringLiteral("rv"));
  add_share(list_column, header, 1.0 / 9);
  add_share(list_column, rv, 8.0 / 9);
  blocks->add(list, FractionLayout::centred(0.9, 1.0, QRectF(0, 0.35, 1, 0.45)));

  // Block 4: the status area.
  label_status = new QLabel(this);
  label_status->setObjectName(QStringLiteral("label_status"));
  label_status->setTextFormat(Qt::RichText);
  label_status->setWordWrap(true);
  label_status->setAlignment(Qt::AlignCenter);
  blocks->add(label_status, FractionLayout::centred(0.9, 0.9, QRectF(0, 0.80, 1, 0.20)));
}

void MainScreen::connect_widgets() {
  connect(check_hyphen, &QCheckBox::clicked, this, &MainScreen::on_check_hyphen_click);
  connect(button_searching, &QPushButton::clicked, this, &MainScreen::on_button_searching_click);
  connect(button_show_top, &QPushButton::clicked, this, &MainScreen::on_button_show_top_click);
  connect(button_show_tail, &QPushButton::clicked, this, &MainScreen::on_button_show_tail_click);
  connect(rv, &AddressListView::wheel_steps, this, &MainScreen::on_touch_down);
}

}  // namespace tavoru::ui
