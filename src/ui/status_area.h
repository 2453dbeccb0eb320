#pragma once
// The status area of the main screen: the latest status text, centred and
// wrapped, its lines spaced apart.
#include <QLabel>
#include <QString>

namespace tavoru::ui {

class StatusArea : public QLabel {
  Q_OBJECT
 public:
  explicit StatusArea(QWidget* parent = nullptr);

  // text: plain, lines separated by "\n".
  void show_status(const QString& text);
  // The plain text last shown.
  const QString& status() const { return status_; }

 private:
  QString status_;
};

}  // namespace tavoru::ui
