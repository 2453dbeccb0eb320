#include "ui/version_screen.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "app/app_folders.h"
#include "app/constants.h"
#include "app/search/dataset_lookups.h"
#include "app/resource_path.h"
#include "my_dialogs/fraction_layout.h"
#include "my_dialogs/image_view.h"
#include "ui/link_text.h"
#include "ui/width_font.h"

namespace tavoru::ui {

namespace {

using dialogs::add_share;
using dialogs::FractionLayout;

// Turns a path relative to the application's resources into a QString. It is used for both images
// and for the licence file.
QString resource(const char* relative) { return QString::fromStdString(app::get_resource_path(relative)); }

// Makes a rich-text label with white text and links in kLinkColor. Several callers switch the
// label to plain text afterwards: the palette stays, but markup in their text is no longer read.
QLabel* white_label(const QString& html, const char* name, QWidget* parent) {
  auto* label = new QLabel(html, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::RichText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  // The '#' is put in front here, so kLinkColor is expected to hold the hex digits without it.
  palette.setColor(QPalette::Link, QColor(QStringLiteral("#") + QLatin1String(kLinkColor)));
  label->setPalette(palette);
  return label;
}

}  // namespace

VersionScreen::VersionScreen(QWidget* parent) : QWidget(parent) {
  // The screen's own rectangle is shared by fractions: header 0 to 0.45, links 0.45 to 0.50,
  // folders 0.50 to 0.57, licence 0.57 to 1.
  auto* areas = new FractionLayout(this);

  // Header: icon | logo, version, copyright.
  auto* header = new QWidget(this);
  auto* header_row = new QHBoxLayout(header);
  // With no margins or spacing, the icon's share (0.22) and the titles' share (0.78) together fill
  // the header width exactly.
  header_row->setContentsMargins(0, 0, 0, 0);
  header_row->setSpacing(0);
  image_icon = new dialogs::ImageView(QPixmap(resource("images/image_512.png")), header);
  image_icon->setObjectName(QStringLiteral("image_icon"));
  add_share(header_row, image_icon, 0.22);
  auto* titles = new QWidget(header);
  auto* title_place = new FractionLayout(titles);
  image_logo = new dialogs::ImageView(QPixmap(resource("images/TAVORU.png")), titles);
  image_logo->setObjectName(QStringLiteral("image_logo"));
  // Inside the titles block the logo takes the top 70 %, and the three text lines share the rest.
  title_place->add(image_logo, QRectF(0, 0, 1, 0.7));
  label_version = white_label(QStringLiteral("～ ") + QString::fromUtf8(app::kVersionText) + QStringLiteral(" ～"),
                              "label_version", titles);
  // Plain text, so every character of the version is shown as written and none is read as markup.
  label_version->setTextFormat(Qt::PlainText);
  label_version->setAlignment(Qt::AlignCenter);
  // The font's pixel size is the label's width divided by 20. For example, a 600 px wide label
  // gets 30 px text.
  scale_font_with_width(label_version, 20);
  // The version's share (0.70 to 0.78) is lower than its text: the label
  // reaches beyond it on both sides so the text is centred on the share, not cut.
  title_place->add(label_version, QRectF(0, 0.66, 1, 0.16));
  label_copyright = white_label(QString::fromUtf8(app::kCopyright), "label_copyright", titles);
  label_copyright->setTextFormat(Qt::PlainText);
  label_copyright->setAlignment(Qt::AlignCenter);
  scale_font_with_width(label_copyright, 24);
  title_place->add(label_copyright, QRectF(0, 0.76, 1, 0.14));
  // Starts empty. show_data_date fills it, or hides it when there is no kept data.
  label_data_date = white_label(QString(), "label_data_date", titles);
  label_data_date->setTextFormat(Qt::PlainText);
  label_data_date->setAlignment(Qt::AlignCenter);
  scale_font_with_width(label_data_date, 30);
  title_place->add(label_data_date, QRectF(0, 0.88, 1, 0.12));
  // Called here so the label is right before the first paint. showEvent calls it again on each
  // later show.
  show_data_date();
  add_share(header_row, titles, 0.78);
  // The header is placed within the top 45 % band through FractionLayout::centred.
  areas->add(header, FractionLayout::centred(0.7, 0.85, QRectF(0, 0, 1, 0.45)));

  // Stays rich text so that its anchors emit linkActivated, which is connected at the end of the
  // constructor.
  label_link = white_label(link_text(), "label_link", this);
  label_link->setAlignment(Qt::AlignCenter);
  scale_font_with_width(label_link, 48);
  areas->add(label_link, QRectF(0, 0.45, 1, 0.05));

  label_folders = white_label(QString(), "label_folders", this);
  label_folders->setTextFormat(Qt::PlainText);
  label_folders->setAlignment(Qt::AlignCenter);
  // Selectable so that the shown paths can be copied.
  label_folders->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A large divisor keeps long absolute paths on one line at a small size.
  scale_font_with_width(label_folders, 80);
  areas->add(label_folders, QRectF(0, 0.5, 1, 0.07));
  show_folders();

  scroll_view = new QScrollArea(this);
  scroll_view->setObjectName(QStringLiteral("scroll_view"));
  scroll_view->setFrameShape(QFrame::NoFrame);
  // The horizontal bar is off and the sheet resizes with the viewport, so the licence wraps to the
  // width instead of scrolling sideways.
  scroll_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_view->setWidgetResizable(true);
  // The licence sits on its own dark sheet, 12 px in from the sides and 20 px from top and bottom.
  auto* sheet = new QWidget(scroll_view);
  QPalette sheet_palette = sheet->palette();
  sheet_palette.setColor(QPalette::Window, QColor(26, 26, 26));
  sheet->setPalette(sheet_palette);
  // Without auto fill the Window colour set above would not be painted behind the sheet.
  sheet->setAutoFillBackground(true);
  auto* sheet_column = new QVBoxLayout(sheet);
  sheet_column->setContentsMargins(12, 20, 12, 20);
  label_license = white_label(license_text(), "label_license", sheet);
  label_license->setWordWrap(true);
  label_license->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  sheet_column->addWidget(label_license);
  // Measured on the scroll view: the label's own width changes with the scroll
  // bar, and a font following it could make the bar come and go for ever.
  scale_font_with_width(label_license, 46, scroll_view);
  scroll_view->setWidget(sheet);
  // The viewport gets the same dark palette, so the space below a short licence matches the sheet.
  scroll_view->viewport()->setAutoFillBackground(true);
  scroll_view->viewport()->setPalette(sheet_palette);
  areas->add(scroll_view, FractionLayout::centred(0.94, 0.84, QRectF(0, 0.57, 1, 0.43)));

  // Both rich-text labels route clicks through open_link, so an opener set with set_link_opener
  // receives every link on the screen.
  for (QLabel* label : {label_link, label_license}) {
    connect(label, &QLabel::linkActivated, this, &VersionScreen::open_link);
  }
}

void VersionScreen::show_data_date() {
  // An empty string means no kept copy of the address data. The label is then cleared and hidden,
  // rather than showing the prefix with nothing after it.
  const std::string date = app::kept_address_data_date(app::app_folders().datasets);
  label_data_date->setText(date.empty() ? QString() : QStringLiteral("郵便番号データ：") + QString::fromStdString(date));
  label_data_date->setVisible(!date.empty());
}

QString VersionScreen::folders_text() {
  const app::AppFolders& folders = app::app_folders();
  // Makes each path absolute and lexically normalised. For example, "__data" run from /home/u
  // shows as /home/u/__data. If absolute() reports an error, the path is shown as given.
  const auto shown = [](const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return QString::fromStdString(ec ? path : absolute.lexically_normal().string());
  };
  return QStringLiteral("データの保存先：") + shown(folders.datasets) + QStringLiteral("\nログ：") +
         shown(app::log_file_path());
}

void VersionScreen::show_folders() { label_folders->setText(folders_text()); }

void VersionScreen::showEvent(QShowEvent* event) {
  // Refreshed before the base handler, so the first paint after showing already has the current
  // date and folders.
  show_data_date();
  show_folders();
  QWidget::showEvent(event);
}

QString VersionScreen::link_text() {
  // Both links share the site prefix and are set apart by four ideographic spaces.
  const QString site = QString::fromLatin1(kPostalSiteUrl);
  return link_html(site + QStringLiteral("/zipcode/index.html"), QStringLiteral("郵便局の「郵便番号検索」ページ")) +
         // Kept as written: rich text would fold the ideographic spaces into one.
         QStringLiteral("<span style=\"white-space:pre\">　　　　</span>") +
         link_html(site + QStringLiteral("/zipcode/dl/bangobo/index.html"),
                   QStringLiteral("郵便局の「郵便番号簿 PDF」ページ"));
}

QString VersionScreen::license_text() {
  // The whole file is decoded as UTF-8. Failing to open it or any decoding error gives an empty
  // text, so a malformed file shows nothing rather than replacement characters.
  QFile file(resource("./LICENSE.TXT"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringDecoder decode(QStringDecoder::Utf8);
  const QString text = decode(file.readAll());
  if (decode.hasError()) return {};
  // split_links and spans_html turn web addresses into links. pre-wrap keeps the file's line
  // breaks and spaces, and the 150 % line height spaces the lines out.
  return QStringLiteral("<div style=\"line-height:150%; white-space:pre-wrap\">") + spans_html(split_links(text)) +
         QStringLiteral("</div>");
}

void VersionScreen::open_link(const QString& target) {
  // An opener set with set_link_opener takes every link. Without one, the link goes to the
  // desktop's default handler.
  if (link_opener_) {
    link_opener_(target);
  } else {
    QDesktopServices::openUrl(QUrl(target));  // nothing to tell the user when no browser starts
  }
}

}  // namespace tavoru::ui
