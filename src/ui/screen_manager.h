#pragma once
// Holds screens by name and shows one at a time; a change of screen slides
// the new one in and the old one out.
#include <QString>
#include <QWidget>

#include <map>

class QParallelAnimationGroup;

namespace tavoru::ui {

class ScreenManager : public QWidget {
  Q_OBJECT
 public:
  // Left: the new screen comes in from the right; Right: from the left.
  enum class Direction { Left, Right };

  explicit ScreenManager(QWidget* parent = nullptr);

  void add_widget(const QString& name, QWidget* screen);
  QWidget* get_screen(const QString& name) const;
  QString current() const { return current_; }
  QWidget* current_screen() const { return get_screen(current_); }

  // Makes name the current screen at once and slides it into view.
  void set_current(const QString& name, Direction direction);
  bool is_sliding() const;

  // Length of the slide in milliseconds.
  void set_transition_duration(int ms) { duration_ms_ = ms; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void finish_slide();

  std::map<QString, QWidget*> screens_;
  QString current_;
  QParallelAnimationGroup* slide_ = nullptr;
  int duration_ms_ = 400;
};

}  // namespace tavoru::ui
