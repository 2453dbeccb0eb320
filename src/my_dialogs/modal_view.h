#pragma once
// The modal frame of the kit's boxes: a dimmed layer over the whole application
// window that takes every pointer event (a click outside the box does nothing),
// and a centred panel whose content fills 0.8 × 0.8 of it (or another share).
//
// Keyboard: an open view owns the keyboard by holding the focus; a later box or
// a text field that takes the focus takes the keys with it, and a click on the
// view outside its fields gives them back to the view. When the view
// closes, the focus goes back to the widget that had it when the view opened.
// Each view closes once and then deletes itself.
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class QPushButton;

namespace tavoru::dialogs {

// The box's width and height as fractions of the window; an absent fraction
// gives way to the fixed size (in logical pixels) of that dimension.
struct SizeHint {
  std::optional<double> width = 0.8;
  std::optional<double> height = 0.5;
};
inline constexpr SizeHint kFixedSize{std::nullopt, std::nullopt};
inline constexpr QSize kDefaultBoxSize{640, 480};
inline constexpr int kButtonHeight = 48;

class ModalView : public QWidget {
  Q_OBJECT
 public:
  // window: the application window to cover; absent, the active (or else the
  // first visible) top-level window.
  // content_share: the content's width and height as a share of the panel's.
  ModalView(SizeHint size_hint, QSize size, QWidget* window, double content_share = 0.8);

  // The box's size over a window of the given size.
  QSize box_size(QSize window_size) const;
  QWidget* panel() const { return panel_; }
  // The area inside the panel that the boxes lay out their content in.
  QWidget* content() const { return content_; }
  bool is_closed() const { return closed_; }

  // A button that never takes the focus, so that clicking it leaves the keys with the box.
  static QPushButton* make_button(const QString& text, QWidget* parent);

  // A strip height px high with the buttons "キャンセル" (left) and ok_text
  // (right), each half its width and kButtonHeight high on its bottom edge.
  struct CancelOkStrip {
    QWidget* strip = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
  };
  static CancelOkStrip make_cancel_ok_strip(const QString& ok_text, int height, QWidget* parent);

 protected:
  // Hides the view and hands the keyboard back. False when it had been closed
  // before: every answer path calls it first and stops on false, so a box
  // answers once whatever mix of keys and clicks arrives.
  bool close_view();
  // A key press (not an auto-repeat) while the view owns the keyboard.
  virtual void on_key(QKeyEvent* event) = 0;
  // The keys of a box with a confirming and a cancelling button: Enter confirms, Escape cancels.
  static void confirm_or_cancel(const QKeyEvent* event, const std::function<void()>& confirm,
                                const std::function<void()>& cancel);

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void fit_to_window();

  SizeHint size_hint_;
  QSize size_;
  QWidget* panel_ = nullptr;
  QWidget* content_ = nullptr;
  QPointer<QWidget> previous_focus_;
  bool closed_ = false;
};

// Whether a view (box or dialog) is open over window: the window's own keys wait until it closes.
bool has_open_view(const QWidget* window);

}  // namespace tavoru::dialogs
