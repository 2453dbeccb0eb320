/*
 * Keeps named child screens stacked in one place and switches between them by animating the
 * positions of the incoming and outgoing screens. current_ changes as soon as a switch starts.
 * finish_slide is the one place that settles the layout: it is called when the animation ends,
 * when a new switch interrupts a slide, and on resize while no slide runs.
 */
#include "ui/screen_manager.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <tuple>

namespace tavoru::ui {

ScreenManager::ScreenManager(QWidget* parent) : QWidget(parent) {}

void ScreenManager::add_widget(const QString& name, QWidget* screen) {
  // Each screen becomes a child sized to this widget. The first one added becomes current and
  // shown; later ones start hidden.
  screen->setParent(this);
  screen->setGeometry(rect());
  screens_[name] = screen;
  if (current_.isEmpty()) {
    current_ = name;
    screen->show();
  } else {
    screen->hide();
  }
}

QWidget* ScreenManager::get_screen(const QString& name) const {
  const auto it = screens_.find(name);
  return it == screens_.end() ? nullptr : it->second;
}

bool ScreenManager::is_sliding() const { return slide_ != nullptr; }

void ScreenManager::set_current(const QString& name, Direction direction) {
  QWidget* incoming = get_screen(name);
  // Unknown names and the current screen are ignored.
  if (incoming == nullptr || name == current_) return;
  // An unfinished slide is cut short first, so both screens start from their final places.
  finish_slide();
  QWidget* outgoing = current_screen();
  current_ = name;

  // Example: at width 800, Left gives shift 800, so the new screen moves from x=800 to 0 while the
  // old one moves from 0 to -800.
  const int shift = direction == Direction::Left ? width() : -width();
  incoming->setGeometry(rect().translated(shift, 0));
  incoming->show();
  incoming->raise();

  slide_ = new QParallelAnimationGroup(this);
  for (auto [screen, from, to] : {std::tuple{incoming, QPoint(shift, 0), QPoint(0, 0)},
                                  std::tuple{outgoing, QPoint(0, 0), QPoint(-shift, 0)}}) {
    // When no screen was current there is no outgoing screen, and only the incoming one moves.
    if (screen == nullptr) continue;
    auto* move = new QPropertyAnimation(screen, "pos", slide_);
    move->setDuration(duration_ms_);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(from);
    move->setEndValue(to);
    slide_->addAnimation(move);
  }
  connect(slide_, &QParallelAnimationGroup::finished, this, &ScreenManager::finish_slide);
  slide_->start();
}

// Puts every screen where the slide ends: the current one in view, the others hidden.
void ScreenManager::finish_slide() {
  if (slide_ != nullptr) {
    // The group's connections to this widget are dropped before it is stopped. deleteLater is used
    // because this can run inside the group's own finished signal.
    slide_->disconnect(this);
    slide_->stop();
    slide_->deleteLater();
    slide_ = nullptr;
  }
  for (auto& [name, screen] : screens_) {
    screen->setGeometry(rect());
    screen->setVisible(name == current_);
  }
}

void ScreenManager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // During a slide, the positions belong to the animation; a resize is applied when the slide
  // ends.
  if (!is_sliding()) finish_slide();
}

}  // namespace tavoru::ui
