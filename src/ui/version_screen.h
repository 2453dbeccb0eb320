#pragma once
// The second screen: the application's icon and logo, its version and
// copyright, the date of the kept address data, links to the postal service's
// pages, the folders of the datasets and the log, and the licence text, in
// which web addresses are links. Built once; only the date and the folders
// are looked at again each time the screen is shown.
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QShowEvent;
class QScrollArea;

namespace tavoru::dialogs {
class ImageView;
}

namespace tavoru::ui {

// The postal service's site that the two links point into.
inline constexpr char kPostalSiteUrl[] = "https://www.post.japanpost.jp";

class VersionScreen : public QWidget {
  Q_OBJECT
 public:
  explicit VersionScreen(QWidget* parent = nullptr);

  // The line of the two links to the postal service's pages, as rich text.
  static QString link_text();
  // The licence file as rich text with its web addresses as links; empty when
  // the file is missing or is not UTF-8.
  static QString license_text();
  // Hands target to the system's web browser (or to the opener set for tests).
  void open_link(const QString& target);
  void set_link_opener(std::function<void(const QString&)> opener) { link_opener_ = std::move(opener); }
  // 「郵便番号データ：2026年5月22日」 under the copyright, hidden without a kept copy.
  void show_data_date();
  // 「データの保存先：…」 and 「ログ：…」 on two lines, as absolute paths.
  static QString folders_text();
  void show_folders();

  dialogs::ImageView* image_icon = nullptr;
  dialogs::ImageView* image_logo = nullptr;
  QLabel* label_version = nullptr;
  QLabel* label_copyright = nullptr;
  QLabel* label_data_date = nullptr;
  QLabel* label_link = nullptr;
  QLabel* label_folders = nullptr;
  QLabel* label_license = nullptr;
  QScrollArea* scroll_view = nullptr;

 protected:
  // A search may have kept a newer copy since the screen was last shown.
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void(const QString&)> link_opener_;
};

}  // namespace tavoru::ui
