// The working file seen from the main screen: a file it cannot read at start,
// and a file it cannot delete.
#include <gtest/gtest.h>

#include <QLabel>

#include "app/list_test_util.h"
#include "ui_test_support.h"

namespace {

const char* const kWorkingFile = "__data/_temporary_.csv";

// Neither a file that does not parse nor one without `row` (not ours) is loaded; the log says why.
TEST(WorkingFile, AnUnusableFileLeavesTheListEmptyAndTheFileInPlace) {
  const struct {
    std::string text;
    std::string logged;
  } cases[] = {
      {"row,address\n1,\"open\n", "ERROR line 2: a quoted field is not closed"},
      {"address\n東京都\n", "ERROR \"__data/_temporary_.csv\" has no \"row\" column, so it was not used"},
      // Bytes that are no text, as a damaged disk or another program may leave.
      {"row,address\n1,\xFF\xFE\n", "ERROR "},
  };
  for (const auto& c : cases) {
    testsupport::TempDir folder(true);
    testsupport::write_file(folder / kWorkingFile, c.text);
    testsupport::CapturedLog log;
    tavoru::ui::RootWidget root(log.logger());
    tavoru::ui::MainScreen& s = *root.main_screen();
    EXPECT_TRUE(s.address_list().is_empty()) << c.text;
    EXPECT_TRUE(s.status_text().isEmpty());
    EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 0 件）："));
    EXPECT_TRUE(root.actionbar()->group_paste()->isEnabled());
    EXPECT_FALSE(root.actionbar()->group_copy()->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(folder / kWorkingFile));
    const auto lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "ERROR CSV ファイル \"_temporary_.csv\" の読み込みに失敗しました。") << c.text;
    EXPECT_EQ(lines.back().rfind(c.logged, 0), 0u) << lines.back();
  }
}

TEST(WorkingFile, AFileThatCannotBeDeletedIsLoggedAndTheClearGoesOn) {
  uitest::RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  // A folder with something in it stands where the file would be: it cannot be removed.
  std::filesystem::create_directories(f.folder / kWorkingFile / "inside");
  s.set_address_list(listtest::numbered({{"address", {"東京都"}}}));
  f.root->on_group_clear_click(tavoru::app::ItemType::kAll);
  EXPECT_TRUE(s.address_list().is_empty());
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストから すべてのデータ を削除しました。"));
  const auto lines = f.log.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "ERROR 一時保存ファイル \"_temporary_.csv\" が削除できません。");
  EXPECT_EQ(lines.back().rfind("ERROR ", 0), 0u);
  EXPECT_GT(lines.back().size(), std::string("ERROR ").size());
}

}  // namespace
