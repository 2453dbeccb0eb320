/*
 * Tests copy_data_to_clipboard, which gathers the chosen columns of an AddressList and starts a
 * thread that writes them to the clipboard in tab-separated form. It reports progress through a
 * status callback and the logger. When none of the wanted columns exists, it returns a thread that
 * cannot be joined, says there is nothing to copy and leaves the clipboard alone. Several columns
 * are copied in the order zipcode, address, name, whatever order the list holds them in.
 */
#include "app/list/copy.h"

#include <gtest/gtest.h>

#include "list_test_util.h"
#include "support/test_support.h"

namespace {

using namespace tavoru::app;
using listtest::numbered;
using tavoru::app::ItemType;

// Holds a fake clipboard, a captured log and status texts for one copy. copy records whether a
// thread was started and joins it, so every check afterwards sees the finished write.
struct CopyRun {
  std::shared_ptr<listtest::FakeClipboard> clipboard = std::make_shared<listtest::FakeClipboard>();
  testsupport::CapturedLog log;
  testsupport::StatusRecorder status;
  bool started = false;

  void copy(const AddressList& list, ItemType item) {
    std::thread task = copy_data_to_clipboard(list, item, clipboard, log.logger(), status.callback());
    started = task.joinable();
    if (started) task.join();
  }
};

TEST(CopyDataToClipboard, PutsTheChosenColumnsOnTheClipboard) {
  const AddressList list = numbered({{"name", {"本社", "", "支店"}},
                                     {"address", {"東京都\t千代田区", "大阪府", "札幌市"}},
                                     {"zipcode", {"100-0001", "", "060-0001"}}});
  struct Case {
    ItemType item;
    std::string text;
  } cases[] = {
      {ItemType::kZipcode, "100-0001\n\"\"\n060-0001"},
      {ItemType::kAddress, "\"東京都\t千代田区\"\n大阪府\n札幌市"},
      {ItemType::kName, "本社\n\"\"\n支店"},
      {ItemType::kAddressAndName, "\"東京都\t千代田区\"\t本社\n大阪府\t\"\"\n札幌市\t支店"},
      {ItemType::kAll, "100-0001\t\"東京都\t千代田区\"\t本社\n\"\"\t大阪府\t\"\"\n060-0001\t札幌市\t支店"},
  };
  for (const auto& c : cases) {
    CopyRun run;
    run.copy(list, c.item);
    ASSERT_TRUE(run.started) << tavoru::app::name(c.item);
    EXPECT_EQ(run.clipboard->text, c.text) << tavoru::app::name(c.item);
    const std::string item(tavoru::app::name(c.item));
    const std::string done = "クリップボードに 3 件の " + item + " をコピーしました。";
    EXPECT_EQ(run.status.texts(), (std::vector<std::string>{"住所リストのデータをコピーしています...",
                                                            "クリップボードに " + item + " をコピーしています...", done}));
    EXPECT_EQ(run.log.lines_without_times(), std::vector<std::string>{"INFO " + done + "[T]"});
  }
}

// For kAll or kAddressAndName, a column the list lacks still takes its place as empty cells
// written as two quotes, provided at least one wanted column exists.
TEST(CopyDataToClipboard, AMissingColumnOfSeveralIsCopiedAsEmptyCells) {
  const AddressList no_name = numbered({{"zipcode", {"100-0001", "---"}}, {"address", {"a", "b"}}});
  struct Case {
    ItemType item;
    std::string text;
  } cases[] = {{ItemType::kAll, "100-0001\ta\t\"\"\n---\tb\t\"\""},
               {ItemType::kAddressAndName, "a\t\"\"\nb\t\"\""}};
  for (const auto& c : cases) {
    CopyRun run;
    run.copy(no_name, c.item);
    ASSERT_TRUE(run.started) << tavoru::app::name(c.item);
    EXPECT_EQ(run.clipboard->text, c.text) << tavoru::app::name(c.item);
    EXPECT_EQ(run.status.last(), "クリップボードに 2 件の " + std::string(tavoru::app::name(c.item)) + " をコピーしました。");
  }
}

// The clipboard starts as "before" so the checks can show that it was neither written nor cleared.
TEST(CopyDataToClipboard, NoColumnPresentCopiesNothingAndSaysSo) {
  const AddressList no_name = numbered({{"zipcode", {"100-0001"}}, {"address", {"a"}}});
  struct Case {
    AddressList list;
    ItemType item;
  } cases[] = {{no_name, ItemType::kName},
               {numbered({{"zipcode", {"100-0001"}}}), ItemType::kAddressAndName},
               {AddressList(), ItemType::kZipcode},
               {AddressList(), ItemType::kAll}};
  for (const auto& c : cases) {
    CopyRun run;
    run.clipboard->text = "before";
    run.copy(c.list, c.item);
    EXPECT_FALSE(run.started) << tavoru::app::name(c.item);
    EXPECT_EQ(run.clipboard->writes, 0);
    EXPECT_EQ(run.clipboard->text, "before");
    EXPECT_EQ(run.status.texts(),
              (std::vector<std::string>{"住所リストのデータをコピーしています...", "コピーするデータがありません。"}));
    EXPECT_EQ(run.log.lines(), std::vector<std::string>{"INFO コピーするデータがありません。"});
  }
}

// A failing write still counts as started. The status names the item, and the log gets a general
// error line followed by the error kind and its message.
TEST(CopyDataToClipboard, WriteFailureIsReported) {
  CopyRun run;
  run.clipboard->failure = "clipboard owned by another program";
  run.copy(numbered({{"zipcode", {"100-0001"}}}), ItemType::kZipcode);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.status.last(), "郵便番号 データをコピーできませんでした。");
  EXPECT_EQ(run.log.lines(), (std::vector<std::string>{"ERROR クリップボードへのデータコピーに失敗しました。",
                                                       "ERROR ClipboardError : clipboard owned by another program"}));
}

// The task is joined only after the list is replaced with an empty one, so it must work from its
// own columns. 10,000 codes of 7 characters joined by 9,999 line breaks give 79,999 characters.
// The status writes the count with a thousands separator, and a null logger is accepted.
TEST(CopyDataToClipboard, TheTaskKeepsItsColumnsAfterTheListIsReplaced) {
  CopyRun run;
  std::vector<std::string> many(10000, "1000001");
  AddressList list = numbered({{"zipcode", many}});
  std::thread task = copy_data_to_clipboard(list, ItemType::kZipcode, run.clipboard, nullptr, run.status.callback());
  list = AddressList();  // the screen puts another list in place while the task runs
  task.join();
  ASSERT_TRUE(run.clipboard->text);
  EXPECT_EQ(run.clipboard->text->size(), 10000 * 8 - 1);
  EXPECT_EQ(run.status.last(), "クリップボードに 10,000 件の 郵便番号 をコピーしました。");
}

}  // namespace
