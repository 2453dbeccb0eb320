// The caption (0.10 of the main screen's height) above the list (0.45): the
// caption a box 0.9 × 0.6 of its band, the list 0.9 of its band's width.
#include "ui/list_panel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "my_dialogs/fraction_layout.h"
#include "tavoru_engine/logging.h"
#include "ui/address_list_view.h"
#include "ui/box_layouts.h"

namespace tavoru::ui {

namespace {

using dialogs::add_share;
using dialogs::FractionLayout;

// The caption's share of the panel's height; the list takes the rest.
constexpr double kCaptionShare = 0.10 / 0.55;

}  // namespace

ListPanel::ListPanel(QWidget* parent) : QWidget(parent) {
  auto* bands = new FractionLayout(this);

  auto* caption = new QWidget(this);
  auto* caption_row = bare_box<QHBoxLayout>(caption);
  label_total_ = make_label(QStringLiteral("住所リスト （全 0 件）："), "label_total", caption);
  add_share(caption_row, label_total_, 0.6);
  auto* buttons = new QWidget(caption);
  auto* buttons_row = bare_box<QHBoxLayout>(buttons, 12);
  button_show_top_ = new QPushButton(QStringLiteral("▲先頭を表示"), buttons);
  button_show_top_->setObjectName(QStringLiteral("button_show_top"));
  button_show_tail_ = new QPushButton(QStringLiteral("▼末尾を表示"), buttons);
  button_show_tail_->setObjectName(QStringLiteral("button_show_tail"));
  add_share(buttons_row, button_show_top_, 0.5);
  add_share(buttons_row, button_show_tail_, 0.5);
  add_share(caption_row, buttons, 0.4);
  bands->add(caption, FractionLayout::centred(0.9, 0.6, QRectF(0, 0, 1, kCaptionShare)));

  // The header row (1/9) above the list view (8/9).
  auto* list = new QWidget(this);
  auto* list_column = bare_box<QVBoxLayout>(list);
  auto* header = new HeaderRow(list);
  header->setObjectName(QStringLiteral("header"));
  rv_ = new AddressListView(list);
  rv_->setObjectName(QStringLiteral("rv"));
  add_share(list_column, header, 1.0 / 9);
  add_share(list_column, rv_, 8.0 / 9);
  bands->add(list, FractionLayout::centred(0.9, 1.0, QRectF(0, kCaptionShare, 1, 1 - kCaptionShare)));

  connect(button_show_top_, &QPushButton::clicked, this, &ListPanel::show_top_clicked);
  connect(button_show_tail_, &QPushButton::clicked, this, &ListPanel::show_tail_clicked);
  connect(rv_, &AddressListView::wheel_steps, this, &ListPanel::wheel_steps);
}

void ListPanel::show_total(std::uint64_t count) {
  label_total_->setText(QStringLiteral("住所リスト （全 ") + QString::fromStdString(tavoru::engine::with_thousands(count)) +
                        QStringLiteral(" 件）"));
}

void ListPanel::show_rows(const std::vector<app::DisplayRow>& rows) { rv_->set_rows(rows); }

void ListPanel::set_buttons_disabled(bool disabled) {
  button_show_top_->setDisabled(disabled);
  button_show_tail_->setDisabled(disabled);
}

}  // namespace tavoru::ui
