/*
 * The constructor attaches the layer to the application window, or makes it a frameless
 * application-modal dialog when there is none, then builds the panel and content area and leaves
 * the layer hidden. Showing it sizes the layer to the window, centres the panel at box_size,
 * remembers the outside widget that had the focus and takes the focus. The event filter resizes it
 * again when the window is resized. Keys reach on_key only while the view is open, and close_view
 * acts once.
 */
#include "my_dialogs/modal_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

#include "my_dialogs/fraction_layout.h"

namespace tavoru::dialogs {

namespace {

// The size the boxes take when there is no window to measure them against.
constexpr QSize kWindowlessArea{800, 600};

// A given widget is replaced by its own top-level window so that the layer covers all of it.
// Without one, the active window is used, else the first visible plain window.
QWidget* find_window(QWidget* window) {
  if (window != nullptr) return window->window();
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowType() == Qt::Window) return top;
  }
  return nullptr;
}

// The box itself: a rounded panel a little lighter than the window.
class Panel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 118), 1));
    painter.setBrush(QColor(52, 52, 58));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  }
};

}  // namespace

ModalView::ModalView(SizeHint size_hint, QSize size, QWidget* window, double content_share)
    : QWidget(find_window(window)), size_hint_(size_hint), size_(size) {
  // With no window the view is its own top-level box, sized from kWindowlessArea: the default hint
  // gives 0.8×800 by 0.5×600, which is 640×300.
  if (parentWidget() == nullptr) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    resize(box_size(kWindowlessArea));
  } else {
    parentWidget()->installEventFilter(this);
  }
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);  // keys arrive as keys, not as text being composed
  panel_ = new Panel(this);
  panel_->setObjectName(QStringLiteral("panel"));
  content_ = new QWidget(panel_);
  auto* layout = new FractionLayout(panel_);
  layout->add(content_, FractionLayout::centred(content_share, content_share));
  hide();
}

QSize ModalView::box_size(QSize window_size) const {
  auto dimension = [](const std::optional<double>& fraction, int window_length, int fixed) {
    // A present fraction is rounded to the nearest pixel: 0.8 of a 1001 px window is
    // lround(800.8), which is 801.
    return fraction ? static_cast<int>(std::lround(*fraction * window_length)) : fixed;
  };
  return {dimension(size_hint_.width, window_size.width(), size_.width()),
          dimension(size_hint_.height, window_size.height(), size_.height())};
}

QPushButton* ModalView::make_button(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

ModalView::CancelOkStrip ModalView::make_cancel_ok_strip(const QString& ok_text, int height, QWidget* parent) {
  CancelOkStrip made;
  made.strip = new QWidget(parent);
  made.strip->setFixedHeight(height);
  auto* row = new QHBoxLayout(made.strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  made.cancel = make_button(QStringLiteral("キャンセル"), made.strip);
  made.ok = make_button(ok_text, made.strip);
  for (QPushButton* button : {made.cancel, made.ok}) {
    add_share(row, button, 0.5);
    button->setFixedHeight(kButtonHeight);
    row->setAlignment(button, Qt::AlignBottom);
  }
  return made;
}

void ModalView::confirm_or_cancel(const QKeyEvent* event, const std::function<void()>& confirm,
                                  const std::function<void()>& cancel) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      confirm();
      break;
    case Qt::Key_Escape:
      cancel();
      break;
    default:
      break;
  }
}

void ModalView::fit_to_window() {
  if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
  // Over a window the layer covers it and the panel takes box_size of that area. A windowless view
  // is already box-sized, so its panel fills it.
  const QSize box = parentWidget() != nullptr ? box_size(size()) : size();
  panel_->setGeometry(QRect(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box));
}

void ModalView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fit_to_window();
  raise();
  if (QWidget* top = parentWidget() != nullptr ? parentWidget()->window() : nullptr) {
    QWidget* focus = top->focusWidget();
    // Focus already inside this view is not recorded, so closing hands the focus back to an
    // outside widget. The QPointer turns null if that widget is deleted meanwhile.
    if (focus != this && !isAncestorOf(focus)) previous_focus_ = focus;
  }
  setFocus(Qt::OtherFocusReason);
}

bool ModalView::close_view() {
  if (closed_) return false;
  closed_ = true;
  hide();
  if (previous_focus_ && previous_focus_->isVisible() && previous_focus_->isEnabled()) {
    previous_focus_->setFocus(Qt::OtherFocusReason);
  }
  // deleteLater defers deletion to the event loop, so callers can still run their callback after
  // this returns.
  deleteLater();
  return true;
}

bool ModalView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) fit_to_window();
  return QWidget::eventFilter(watched, event);
}

// Tab stays in the box: the widgets beneath are out of reach while it is open.
bool ModalView::focusNextPrevChild(bool) { return false; }

void ModalView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // Every key is accepted so that none reaches the window beneath, and auto-repeats are dropped so
  // that a held key answers at most once.
  if (closed_ || event->isAutoRepeat()) return;
  on_key(event);
}

// A press that no child took (outside the fields and buttons) takes the keys back from a field.
void ModalView::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (!closed_ && isVisible()) setFocus(Qt::MouseFocusReason);
}
void ModalView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ModalView::wheelEvent(QWheelEvent* event) { event->accept(); }

void ModalView::paintEvent(QPaintEvent*) {
  // A windowless view is its own box and draws no dimming.
  if (parentWidget() == nullptr) return;
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

bool has_open_view(const QWidget* window) {
  // Searches every descendant of the window, and skips views that are closed but not yet deleted.
  for (const ModalView* view : window->window()->findChildren<ModalView*>()) {
    if (view->isVisible() && !view->is_closed()) return true;
  }
  return false;
}

}  // namespace tavoru::dialogs
