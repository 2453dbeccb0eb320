// Two columns: the type, the hyphen setting and the address form (0.6 of the
// width) and the button (0.4), centred 0.7 × 0.6 in its column.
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

// The one button shows kStartText while idle and kStopText while a search runs.
constexpr const char* kStartText = "検索開始";
constexpr const char* kStopText = "中断";

// Wheel steps over the selector would change the search type by accident.
class SwallowWheel : public QObject {
 public:
  using QObject::QObject;
  // Returning true consumes wheel events before the combo box sees them; every other event passes
  // through.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

}  // namespace

SearchPanel::SearchPanel(QWidget* parent) : QWidget(parent) {
  auto* settings_row = bare_box<QHBoxLayout>(this);
  auto* left = new QWidget(this);
  auto* left_column = bare_box<QVBoxLayout>(left, 10);
  label_type_ = make_label(QStringLiteral("検索の種類："), "label_type", left);
  // The shares on the left column, 0.3, 0.34 and 0.18 for each of the two check rows, add up to 1.
  add_share(left_column, label_type_, 0.3);

  auto* spinner_row_widget = new QWidget(left);
  auto* spinner_row = bare_box<QHBoxLayout>(spinner_row_widget);
  spinner_type_ = new QComboBox(spinner_row_widget);
  spinner_type_->setObjectName(QStringLiteral("spinner_type"));
  // The item's data is the type itself: the choice is never read back from its text.
  for (app::SearchType type : app::kSearchTypes) {
    spinner_type_->addItem(QString::fromUtf8(app::name(type)), QVariant::fromValue(static_cast<int>(type)));
  }
  // The filter is parented to the combo box, so it is deleted with it.
  spinner_type_->installEventFilter(new SwallowWheel(spinner_type_));
  add_share(spinner_row, spinner_type_, 0.8);
  spinner_row->addStretch(200);
  add_share(left_column, spinner_row_widget, 0.34);

  // Builds one row of a check box and its label, filling the caller's member pointers through the
  // references.
  const auto check_row = [&](AreaCheckBox*& box, QLabel*& label, const QString& text, const char* box_name,
                             const char* label_name) {
    auto* row_widget = new QWidget(left);
    auto* row = bare_box<QHBoxLayout>(row_widget);
    box = new AreaCheckBox(row_widget);
    box->setObjectName(QString::fromLatin1(box_name));
    label = make_label(text, label_name, row_widget);
    add_share(row, box, 0.15);
    add_share(row, label, 0.85);
    add_share(left_column, row_widget, 0.18);
  };
  check_row(check_hyphen_, label_hyphen_, QStringLiteral("郵便番号にハイフンを入れる"), "check_hyphen", "label_hyphen");
  // Hyphens are on by default.
  check_hyphen_->setChecked(true);
  check_row(check_mailing_, label_mailing_, QStringLiteral("見つけた住所は宛名書きの形にする（備考を除く）"),
            "check_mailing", "label_mailing");
  label_mailing_->setToolTip(
      QStringLiteral("郵便番号から住所を検索するとき、「以下に掲載がない場合」などの備考と括弧書きを除いた住所にします"));
  add_share(settings_row, left, 0.6);

  auto* right = new QWidget(this);
  auto* right_place = new FractionLayout(right);
  button_searching_ = new QPushButton(QString::fromUtf8(kStartText), right);
  button_searching_->setObjectName(QStringLiteral("button_searching"));
  scale_font_with_width(button_searching_, 10);
  right_place->add(button_searching_, FractionLayout::centred(0.7, 0.6));
  add_share(settings_row, right, 0.4);

  connect(check_hyphen_, &QCheckBox::clicked, this, &SearchPanel::hyphen_clicked);
  // Changing the type re-evaluates whether the envelope box applies. The call after the connection
  // sets its first state for the initial type.
  connect(spinner_type_, &QComboBox::currentIndexChanged, this, [this] { enable_mailing(); });
  enable_mailing();
  // A press records the label version it began under.
  connect(button_searching_, &QPushButton::pressed, this, [this] { pressed_version_ = label_version_; });
  connect(button_searching_, &QPushButton::clicked, this, [this] {
    // Example: a press on the stop label at version 3, then the search ends and
    // set_button_stops(false) makes the version 4; the release finds 3 != 4 and emits nothing.
    const bool same_label = pressed_version_ == label_version_;
    // label_version_ starts at 0 and only grows, so the value -1 never matches it, and a click
    // without a fresh press is dropped.
    pressed_version_ = -1;
    // An invalid timer means the label has not changed since construction, so a click counts at
    // once. Otherwise the click must come at least kButtonSettleMs after the last change.
    const bool settled = !since_label_change_.isValid() || since_label_change_.elapsed() >= kButtonSettleMs;
    if (!same_label || !settled) return;
    // stops_ picks the signal that matches the label the button shows.
    emit stops_ ? stop_clicked() : start_clicked();
  });
}

app::SearchType SearchPanel::search_type() const {
  // Reads the stored enum value back from the item's data.
  return static_cast<app::SearchType>(spinner_type_->currentData().toInt());
}

bool SearchPanel::insert_hyphen() const { return check_hyphen_->isChecked(); }

bool SearchPanel::mailing_addresses() const { return check_mailing_->isChecked(); }

void SearchPanel::set_settings_disabled(bool disabled) {
  settings_disabled_ = disabled;
  // The envelope box is left out of this list because its enabled state also depends on the type;
  // enable_mailing sets it.
  for (QWidget* widget : std::initializer_list<QWidget*>{label_type_, spinner_type_, check_hyphen_, label_hyphen_}) {
    widget->setDisabled(disabled);
  }
  enable_mailing();
}

// The envelope form applies to addresses found from postal codes only.
void SearchPanel::enable_mailing() {
  // Because of this check, re-enabling the settings while another type is chosen keeps the
  // envelope box greyed.
  const bool enabled = !settings_disabled_ && search_type() == app::SearchType::kToAddress;
  check_mailing_->setEnabled(enabled);
  label_mailing_->setEnabled(enabled);
}

void SearchPanel::set_button_disabled(bool disabled) { button_searching_->setDisabled(disabled); }

void SearchPanel::set_button_stops(bool stops) {
  // Repeating the current state leaves both the version and the settle timer alone, so pending
  // clicks are unaffected.
  if (stops == stops_) return;
  stops_ = stops;
  // Bumping the version makes any press begun under the old label fail the check on release.
  ++label_version_;
  since_label_change_.start();
  button_searching_->setText(QString::fromUtf8(stops ? kStopText : kStartText));
}

}  // namespace tavoru::ui
