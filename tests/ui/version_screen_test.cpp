#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>

#include <filesystem>

#include "app/app_folders.h"
#include "app/constants.h"
#include "my_dialogs/image_view.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "ui/link_text.h"
#include "ui/version_screen.h"
#include "ui_test_support.h"

namespace {

using tavoru::ui::TextSpan;

// Builds a span whose second field marks it as a link (true) or as plain text (false).
TextSpan plain(const char* text) { return {QString::fromUtf8(text), false}; }
TextSpan link(const char* text) { return {QString::fromUtf8(text), true}; }

// One table row: a name for the failure message, the input text and the spans expected from it.
struct LinkCase {
  const char* name;
  const char* text;
  std::vector<TextSpan> spans;
};

TEST(LicenceLinks, WebAddressesRunToTheEndOfTheirLine) {
  const std::vector<LinkCase> cases = {
      {"address ending a line", "MIT License\nsee https://example.com/a\nend",
       {plain("MIT License\nsee "), link("https://example.com/a"), plain("\nend")}},
      {"text after the address joins it", "https://a.example and more text\nnext",
       {link("https://a.example and more text"), plain("\nnext")}},
      {"plain http at the end of the text", "x http://b.example",
       {plain("x "), link("http://b.example")}},
      {"one link per line", "http://a\nhttps://b\n", {link("http://a"), plain("\n"), link("https://b"), plain("\n")}},
      {"scheme without ://", "http: none\nhttps:/x\nhttps:x\n", {plain("http: none\nhttps:/x\nhttps:x\n")}},
      {"nothing after ://", "see http://\nnext", {plain("see http://\nnext")}},
      {"only the leftmost of a line", "a https://x b http://y\n", {plain("a "), link("https://x b http://y"), plain("\n")}},
      {"CRLF line ends", "l https://c.example\r\nnext", {plain("l "), link("https://c.example"), plain("\nnext")}},
      {"other schemes", "ftp://a mailto:b", {plain("ftp://a mailto:b")}},
      {"empty", "", {}},
  };
  // Streaming the name after EXPECT_EQ tells which row failed, and the loop still goes on to check
  // the rows after it.
  for (const LinkCase& c : cases) EXPECT_EQ(tavoru::ui::split_links(QString::fromUtf8(c.text)), c.spans) << c.name;
}

TEST(LicenceLinks, LinksAreColouredUnderlinedAndPointAtThemselves) {
  // Both the plain text and the href are HTML-escaped, so < becomes &lt; and & becomes &amp;. The
  // newline is kept as it is.
  const QString html = tavoru::ui::spans_html({plain("a < b\n"), link("https://x.example/?a=1&b=2")});
  EXPECT_TRUE(html.startsWith(QStringLiteral("a &lt; b\n")));
  EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://x.example/?a=1&amp;b=2\"")));
  EXPECT_TRUE(html.contains(QStringLiteral("color:#c0b0ff")));
  EXPECT_TRUE(html.contains(QStringLiteral("text-decoration:underline")));
}

TEST(VersionScreen, ShowsTheDateOfTheKeptAddressDataUnderTheCopyright) {
  testsupport::TempDir folder(true);
  tavoru::ui::VersionScreen screen;
  screen.resize(800, 552);
  screen.show();
  // At first nothing has been extracted in the temporary folder, so the date line is hidden.
  EXPECT_FALSE(screen.label_data_date->isVisible()) << "no copy, no line";
  screen.hide();
  const auto archive = testsupport::data_dir() / "japanpost/utf_ken_all.zip";
  // The relative path lands inside the temporary current folder. ASSERT stops the test here if
  // extraction fails, because the checks after it would mean nothing.
  ASSERT_TRUE(tavoru::engine::extract_zip(archive.string(), "__data/zipcode/previous").ok);
  screen.show();
  EXPECT_TRUE(screen.label_data_date->isVisible());
  EXPECT_EQ(screen.label_data_date->text(), QStringLiteral("郵便番号データ：2026年5月22日"));
}

TEST(VersionScreen, ShowsVersionCopyrightLinksAndTheLicence) {
  testsupport::TempDir folder(true);
  tavoru::ui::VersionScreen screen;
  screen.resize(800, 552);
  screen.show();
  EXPECT_EQ(screen.label_version->text(), QStringLiteral("～ Version 2.3.2.0 ～"));
  EXPECT_EQ(screen.label_copyright->text(), QString::fromUtf8(tavoru::app::kCopyright));
  EXPECT_FALSE(screen.image_icon->pixmap().isNull());
  EXPECT_FALSE(screen.image_logo->pixmap().isNull());

  const QString links = screen.label_link->text();
  QTextDocument shown;
  // Rendering the label's HTML checks the visible text apart from its markup. The two link texts
  // are separated by full-width spaces.
  shown.setHtml(links);
  EXPECT_EQ(shown.toPlainText(), QStringLiteral("郵便局の「郵便番号検索」ページ　　　　郵便局の「郵便番号簿 PDF」ページ"));
  EXPECT_TRUE(links.contains(QStringLiteral(
      "href=\"https://www.post.japanpost.jp/zipcode/index.html\" style=\"color:#c0b0ff; "
      "text-decoration:underline\">郵便局の「郵便番号検索」ページ</a>")));
  EXPECT_TRUE(links.contains(QStringLiteral(
      "href=\"https://www.post.japanpost.jp/zipcode/dl/bangobo/index.html\" style=\"color:#c0b0ff; "
      "text-decoration:underline\">郵便局の「郵便番号簿 PDF」ページ</a>")));

  // The licence file that ships with the program, with its web addresses as links.
  const QString licence = screen.label_license->text();
  EXPECT_TRUE(licence.contains(QStringLiteral("MIT License")));
  EXPECT_TRUE(licence.contains(QStringLiteral("<a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\"")));
  // Long enough to scroll.
  EXPECT_GT(screen.label_license->height(), screen.scroll_view->viewport()->height());
}

TEST(VersionScreen, ShowsWhereTheDataAndTheLogAre) {
  testsupport::TempDir folder(true);
  tavoru::ui::VersionScreen screen;
  screen.resize(800, 552);
  screen.show();
  // The current folder's layout, as the tests' own folders have it.
  const QString here = QString::fromStdString(std::filesystem::current_path().string());
  // By default both paths sit under the current folder: the data in __data and the log in
  // logs/TAVORU.log.
  EXPECT_EQ(screen.label_folders->text(),
            QStringLiteral("データの保存先：") + here + QStringLiteral("/__data\nログ：") + here +
                QStringLiteral("/logs/TAVORU.log"));
  screen.hide();
  // The folders are global, so the test saves them and puts them back at the end. A failed EXPECT
  // does not return early, so the restore still runs.
  const tavoru::app::AppFolders before = tavoru::app::app_folders();
  tavoru::app::set_app_folders({"/home/u/.cache/tavoru", "/home/u/.local/state/tavoru", "/home/u/.local/share/tavoru"});
  screen.show();
  // Only the first two folders of the three set are shown: the data folder, and the log file
  // inside the second.
  EXPECT_EQ(screen.label_folders->text(), QStringLiteral("データの保存先：/home/u/.cache/tavoru\n"
                                                         "ログ：/home/u/.local/state/tavoru/TAVORU.log"));
  tavoru::app::set_app_folders(before);
}

TEST(VersionScreen, LinkPressesGoToTheOpener) {
  testsupport::TempDir folder(true);
  tavoru::ui::VersionScreen screen;
  std::vector<QString> opened;
  screen.set_link_opener([&](const QString& target) { opened.push_back(target); });
  // Emitting linkActivated directly skips any click, so the screen never needs to be shown. Both
  // labels must forward to the same opener.
  emit screen.label_link->linkActivated(QStringLiteral("https://www.post.japanpost.jp/zipcode/index.html"));
  emit screen.label_license->linkActivated(QStringLiteral("https://www.qt.io/licensing/"));
  EXPECT_EQ(opened, std::vector<QString>({QStringLiteral("https://www.post.japanpost.jp/zipcode/index.html"),
                                          QStringLiteral("https://www.qt.io/licensing/")}));
}

}  // namespace
