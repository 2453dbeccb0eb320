/*
 * Drives the action bar's four menu groups (paste, copy, clear, export) and the app icon with real
 * mouse events on a RootFixture. The icon flips between the main and version screens; on the
 * version screen all four menus are off, and back on the main screen they follow the list and
 * whether a search runs. Further checks cover each dropdown's width and placement, whether a
 * disabled group opens, and which callback and value each item passes when triggered or clicked.
 * menus fixes the group order that every expected vector here follows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <map>
#include <tuple>
#include <variant>

#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
#include "ui/version_screen.h"
#include "ui_test_support.h"

namespace {

using uitest::RootFixture;

// The order paste, copy, clear, export is the order of every bool vector and width factor in these
// tests.
std::vector<tavoru::ui::MenuGroup*> menus(const tavoru::ui::MyActionBar& bar) {
  return {bar.group_paste(), bar.group_copy(), bar.group_clear(), bar.group_export()};
}

// Reads isEnabled of each group in menus' order, so the result compares directly with a
// four-element vector.
std::vector<bool> menus_enabled(const tavoru::ui::MyActionBar& bar) {
  std::vector<bool> enabled;
  for (tavoru::ui::MenuGroup* group : menus(bar)) enabled.push_back(group->isEnabled());
  return enabled;
}

TEST(RootWidget, IconPressTogglesTheScreensAndRestoresTheMenus) {
  RootFixture f;
  tavoru::ui::ScreenManager& screens = *f.root->screen_manager();
  QToolButton* icon = f.root->actionbar()->app_icon();
  ASSERT_EQ(screens.current(), tavoru::ui::kMainScreenName);

  // The icon acts on press, so the version screen is already current before the release, and the
  // release does not switch back.
  QTest::mousePress(icon, Qt::LeftButton);  // acts on press
  EXPECT_EQ(screens.current(), tavoru::ui::kVersionScreenName);
  EXPECT_EQ(menus_enabled(*f.root->actionbar()), std::vector<bool>({false, false, false, false}));
  QTest::mouseRelease(icon, Qt::LeftButton);
  EXPECT_EQ(screens.current(), tavoru::ui::kVersionScreenName);

  QTest::mouseClick(icon, Qt::LeftButton);
  EXPECT_EQ(screens.current(), tavoru::ui::kMainScreenName);
  // Back on the main screen with an empty list, only paste is on, since there is nothing to copy,
  // clear or export.
  EXPECT_EQ(menus_enabled(*f.root->actionbar()), std::vector<bool>({true, false, false, false}));

  // With rows, and then with a search running.
  f.screen().set_address_list(uitest::numbered_list(5));
  QTest::mouseClick(icon, Qt::LeftButton);
  f.screen().set_searching(true);
  QTest::mouseClick(icon, Qt::LeftButton);
  EXPECT_EQ(menus_enabled(*f.root->actionbar()), std::vector<bool>({false, false, false, false}));
  EXPECT_FALSE(uitest::widgets(f.screen()).spinner_type->isEnabled());
  f.screen().set_searching(false);
  // Two clicks go out and back after the search ends; with rows and no search, all four menus come
  // on.
  QTest::mouseClick(icon, Qt::LeftButton);
  QTest::mouseClick(icon, Qt::LeftButton);
  EXPECT_EQ(menus_enabled(*f.root->actionbar()), std::vector<bool>({true, true, true, true}));
  EXPECT_TRUE(uitest::widgets(f.screen()).spinner_type->isEnabled());

  // The slide ends with only the current screen on view, filling the area.
  QTRY_VERIFY(!screens.is_sliding());
  EXPECT_TRUE(f.screen().isVisible());
  EXPECT_FALSE(f.root->version_screen()->isVisible());
  EXPECT_EQ(f.screen().geometry(), screens.rect());
}

// Each dropdown is its button's width times a factor, rounded with lround: for a 100-pixel button,
// paste and copy give 150, clear gives 100 and export gives 240.
TEST(RootWidget, DropDownsAreAMultipleOfTheirButtonsWidth) {
  RootFixture f;
  // Three rows enable all four groups, so each one can open.
  f.screen().set_address_list(uitest::numbered_list(3));
  const std::vector<double> factors = {1.5, 1.5, 1.0, 2.4};
  const auto groups = menus(*f.root->actionbar());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    QTest::mousePress(groups[i], Qt::LeftButton);
    ASSERT_TRUE(groups[i]->dropdown()->isVisible()) << i;
    EXPECT_EQ(groups[i]->dropdown()->width(), std::lround(groups[i]->width() * factors[i])) << i;
    // It stays inside the window.
    const QRect in_window(f.root->mapFromGlobal(groups[i]->dropdown()->pos()), groups[i]->dropdown()->size());
    EXPECT_LE(in_window.right(), f.root->width()) << i;
    // The dropdown is hidden before the release so that the next group is pressed with no menu
    // open.
    groups[i]->dropdown()->hide();
    QTest::mouseRelease(groups[i], Qt::LeftButton);
  }
}

TEST(RootWidget, DisabledMenuDoesNotOpen) {
  // The list is empty, so the copy group is disabled, and a press on it must not show its
  // dropdown.
  RootFixture f;  // empty list: the copy menu is disabled
  tavoru::ui::MenuGroup* copy = f.root->actionbar()->group_copy();
  ASSERT_FALSE(copy->isEnabled());
  QTest::mousePress(copy, Qt::LeftButton);
  EXPECT_FALSE(copy->dropdown()->isVisible());
}

// The four callbacks are replaced with recorders; each item is then triggered in order and must
// cause exactly one call with the expected menu name and value.
TEST(RootWidget, MenuItemsInOrderCallTheirMenusCallbackWithTheirValue) {
  RootFixture f;
  tavoru::ui::MyActionBar& bar = *f.root->actionbar();
  using Value = std::variant<tavoru::app::ItemType, tavoru::app::FileType>;
  std::vector<std::pair<std::string, Value>> calls;
  bar.group_paste_clicked = [&](tavoru::app::ItemType t) { calls.emplace_back("paste", t); };
  bar.group_copy_clicked = [&](tavoru::app::ItemType t) { calls.emplace_back("copy", t); };
  bar.group_clear_clicked = [&](tavoru::app::ItemType t) { calls.emplace_back("clear", t); };
  bar.group_export_clicked = [&](tavoru::app::FileType t) { calls.emplace_back("export", t); };

  using tavoru::app::FileType;
  using tavoru::app::ItemType;
  const std::vector<std::tuple<tavoru::ui::MenuGroup*, QString, std::string, Value>> expected = {
      {bar.group_paste(), "郵便番号", "paste", ItemType::kZipcode},
      {bar.group_paste(), "住所", "paste", ItemType::kAddress},
      {bar.group_paste(), "事業所名", "paste", ItemType::kName},
      {bar.group_paste(), "住所＋事業所名", "paste", ItemType::kAddressAndName},
      {bar.group_paste(), "郵便番号＋住所＋事業所名", "paste", ItemType::kAll},
      {bar.group_copy(), "郵便番号", "copy", ItemType::kZipcode},
      {bar.group_copy(), "住所", "copy", ItemType::kAddress},
      {bar.group_copy(), "事業所名", "copy", ItemType::kName},
      {bar.group_copy(), "住所＋事業所名", "copy", ItemType::kAddressAndName},
      {bar.group_copy(), "郵便番号＋住所＋事業所名", "copy", ItemType::kAll},
      {bar.group_clear(), "すべて", "clear", ItemType::kAll},
      {bar.group_clear(), "郵便番号", "clear", ItemType::kZipcode},
      {bar.group_clear(), "住所", "clear", ItemType::kAddress},
      {bar.group_clear(), "事業所名", "clear", ItemType::kName},
      {bar.group_export(), "CSV ファイル（UTF-8   BOM あり）", "export", FileType::kCsvUtf8Bom},
      {bar.group_export(), "CSV ファイル（UTF-8   BOM なし）", "export", FileType::kCsvUtf8},
      {bar.group_export(), "CSV ファイル（Shift_JIS）", "export", FileType::kCsvShiftJis},
  };
  // Counts, per group, the items checked so far; this picks each next action index and later gives
  // the expected item count.
  std::map<tavoru::ui::MenuGroup*, int> next_index;
  for (const auto& [group, label, menu, value] : expected) {
    const QList<QAction*> actions = group->dropdown()->actions();
    // operator[] starts an unseen group at 0; the post-increment hands out 0, 1, 2… per group.
    const int index = next_index[group]++;
    ASSERT_LT(index, actions.size());
    EXPECT_EQ(actions[index]->text(), label);
    calls.clear();
    actions[index]->trigger();
    ASSERT_EQ(calls.size(), 1u) << label.toStdString();
    EXPECT_EQ(calls[0].first, menu);
    EXPECT_EQ(calls[0].second, value) << label.toStdString();
  }
  // Each of two menus ends with a file item, which the list file commands act on (list_file_test).
  const std::map<tavoru::ui::MenuGroup*, QString> file_items = {{bar.group_paste(), QStringLiteral("ファイルを開く")},
                                                                {bar.group_export(), QStringLiteral("ファイルに保存")}};
  // The expected size is the checked items plus one for the file item: paste 5+1=6, copy 5, clear
  // 4, export 3+1=4.
  for (auto [group, count] : next_index) {
    const auto file_item = file_items.find(group);
    const int items = count + (file_item != file_items.end() ? 1 : 0);
    EXPECT_EQ(group->dropdown()->actions().size(), items);
    if (file_item != file_items.end()) {
      EXPECT_EQ(group->dropdown()->actions().back()->text(), file_item->second);
    }
  }
  EXPECT_EQ(bar.group_paste()->text(), QStringLiteral("住所リストに貼り付け"));
  EXPECT_EQ(bar.group_copy()->text(), QStringLiteral("住所リストをコピー"));
  EXPECT_EQ(bar.group_clear()->text(), QStringLiteral("住所リストをクリア"));
  EXPECT_EQ(bar.group_export()->text(), QStringLiteral("ファイル出力"));
}

// A real click at the centre of the fourth paste item (index 3) must call the paste callback once
// with kAddressAndName and close the dropdown.
TEST(RootWidget, ItemReleasedInTheOpenDropDownActs) {
  RootFixture f;
  std::vector<tavoru::app::ItemType> chosen;
  f.root->actionbar()->group_paste_clicked = [&](tavoru::app::ItemType t) { chosen.push_back(t); };
  tavoru::ui::MenuGroup* paste = f.root->actionbar()->group_paste();
  QTest::mousePress(paste, Qt::LeftButton);
  // A press and release on the group button leave its dropdown open for the item click.
  QTest::mouseRelease(paste, Qt::LeftButton);
  QMenu* dropdown = paste->dropdown();
  ASSERT_TRUE(dropdown->isVisible());
  const QRect item = dropdown->actionGeometry(dropdown->actions()[3]);
  QTest::mouseClick(dropdown, Qt::LeftButton, {}, item.center());
  EXPECT_EQ(chosen, std::vector<tavoru::app::ItemType>({tavoru::app::ItemType::kAddressAndName}));
  EXPECT_FALSE(dropdown->isVisible());
}

}  // namespace
