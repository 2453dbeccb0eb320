// Two columns: the type and the hyphen setting (0.6 of the width) and the
// button (0.4), centred 0.7 × 0.6 in its column.
#include "ui/search_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "my_dialogs/fraction_layout.h"
#include "ui/area_check_box.h"
#include "ui/box_layouts.h"
#include "ui/width_font.h"

namespace tavoru::ui {

namespace {

using dialogs::add_share;
using dialogs::FractionLayout;

constexpr const char* kStartText = "検索開始";
constexpr const char* kStopText = "中断";

// Wheel steps over the selector would change the search type by accident.
class SwallowWheel : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

}  // namespace

SearchPanel::SearchPanel(QWidget* parent) : QWidget(parent) {
  auto* settings_row = bare_box<QHBoxLayout>(this);
  auto* left = new QWidget(this);
  auto* left_column = bare_box<QVBoxLayout>(left, 10);
  label_type_ = make_label(QStringLiteral("検索の種類："), "label_type", left);
  add_share(left_column, label_type_, 0.4);

  auto* spinner_row_widget = new QWidget(left);
  auto* spinner_row = bare_box<QHBoxLayout>(spinner_row_widget);
  spinner_type_ = new QComboBox(spinner_row_widget);
  spinner_type_->setObjectName(QStringLiteral("spinner_type"));
  for (app::SearchType type : app::kSearchTypes) spinner_type_->addItem(QString::fromUtf8(app::name(type)));
  spinner_type_->installEventFilter(new SwallowWheel(spinner_type_));
  add_share(spinner_row, spinner_type_, 0.8);
  spinner_row->addStretch(200);
  add_share(left_column, spinner_row_widget, 0.4);

  auto* hyphen_row_widget = new QWidget(left);
  auto* hyphen_row = bare_box<QHBoxLayout>(hyphen_row_widget);
  check_hyphen_ = new AreaCheckBox(hyphen_row_widget);
  check_hyphen_->setObjectName(QStringLiteral("check_hyphen"));
  check_hyphen_->setChecked(true);
  label_hyphen_ = make_label(QStringLiteral("郵便番号にハイフンを入れる"), "label_hyphen", hyphen_row_widget);
  add_share(hyphen_row, check_hyphen_, 0.15);
  add_share(hyphen_row, label_hyphen_, 0.85);
  add_share(left_column, hyphen_row_widget, 0.2);
  add_share(settings_row, left, 0.6);

  auto* right = new QWidget(this);
  auto* right_place = new FractionLayout(right);
  button_searching_ = new QPushButton(QString::fromUtf8(kStartText), right);
  button_searching_->setObjectName(QStringLiteral("button_searching"));
  scale_font_with_width(button_searching_, 10);
  right_place->add(button_searching_, FractionLayout::centred(0.7, 0.6));
  add_share(settings_row, right, 0.4);

  connect(check_hyphen_, &QCheckBox::clicked, this, &SearchPanel::hyphen_clicked);
  connect(button_searching_, &QPushButton::clicked, this, &SearchPanel::button_clicked);
}

app::SearchType SearchPanel::search_type() const {
  return app::get_search_type(spinner_type_->currentText().toStdString());
}

bool SearchPanel::insert_hyphen() const { return check_hyphen_->isChecked(); }

void SearchPanel::set_settings_disabled(bool disabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{label_type_, spinner_type_, check_hyphen_, label_hyphen_}) {
    widget->setDisabled(disabled);
  }
}

void SearchPanel::set_button_disabled(bool disabled) { button_searching_->setDisabled(disabled); }

void SearchPanel::set_button_stops(bool stops) {
  button_searching_->setText(QString::fromUtf8(stops ? kStopText : kStartText));
}

}  // namespace tavoru::ui
