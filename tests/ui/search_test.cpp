// The road of a search on the main screen: the checks and questions, the
// search task against the real dataset (served from a file:// folder), the
// stop button and the working file it leaves, and the end of the task.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/list_test_util.h"
#include "app/search/search_checks.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/text_format.h"
#include "my_dialogs/yes_no_box.h"
#include "support/local_http_server.h"
#include "ui/address_list_view.h"
#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/search_panel.h"
#include "ui_test_support.h"

namespace {

using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using tavoru::app::AddressList;
using tavoru::app::SearchType;
using uitest::RootFixture;

const char* const kWorkingFile = "__data/_temporary_.csv";

using uitest::box_html;

bool menus_enabled(const RootFixture& f) { return uitest::menus_are(*f.root->actionbar(), true); }
bool menus_disabled(const RootFixture& f) { return uitest::menus_are(*f.root->actionbar(), false); }

// The main screen in a fresh folder, with the real datasets on a file:// site.
struct RealSearch : RootFixture {
  testsupport::ScopedEnv site{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(folder / "site")};

  // Expects the screen back at rest after a search.
  void expect_unlocked() {
    tavoru::ui::MainScreen& s = screen();
    EXPECT_FALSE(s.searching());
    EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("検索開始"));
    EXPECT_TRUE(uitest::widgets(s).button_searching->isEnabled());
    EXPECT_TRUE(uitest::widgets(s).spinner_type->isEnabled());
    EXPECT_TRUE(menus_enabled(*this));
  }
};

TEST(Search, AddressToPostalCodeThroughBothQuestions) {
  RealSearch f;
  tavoru::ui::MainScreen& s = f.screen();
  const AddressList list = numbered({{"zipcode", {"", "123", ""}},
                                     {"address", {"東京都千代田区千代田1-1", "北海道札幌市中央区大通西十丁目",
                                                  "東京都存在しない区1-1"}},
                                     {"name", {"", "", ""}}});
  s.set_address_list(list);
  testsupport::write_file(f.folder / kWorkingFile, "row,address\n1,a\n");

  uitest::widgets(s).button_searching->click();
  // With a `name` column, the office-name question comes first.
  auto* office = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->panel()->size(), QSize(740, 540));
  EXPECT_EQ(office->message_label()->text(),
            box_html("住所リストの「事業所名」列にデータを貼り付けると、「事業所に個別に割り当てられた郵便番号」を検索することができますが、"
                 "事業所の郵便番号の検索には時間がかかります。\n\n"
                 "個別の郵便番号を持つ事業所というのは、大企業や官公庁などの大規模な事業所だけです。\n\n"
                 "住所リストに大規模な事業所のデータが含まれないことがわかっている場合には、「事業所名」列のデータは削除してから検索する"
                 "ことをおすすめします。\n\n"
                 "このまま検索を開始してもよろしいですか？"));
  uitest::stroke(Qt::Key_Return);
  // The list has postal codes: the completion-mode question follows, and waits for its own answer.
  auto* mode = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(mode, office);
  EXPECT_EQ(mode->panel()->size(), QSize(640, 400));
  EXPECT_EQ(mode->message_label()->text(), box_html(tavoru::app::completion_question(list, SearchType::kToZipcode)));
  EXPECT_EQ(s.running_tasks(), 0u);
  mode->button_yes()->click();

  // The screen is locked while the search runs.
  EXPECT_TRUE(f.screen().searching());
  EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("中断"));
  EXPECT_EQ(s.status_text(), QStringLiteral("検索を開始しました..."));
  EXPECT_TRUE(menus_disabled(f));
  EXPECT_FALSE(uitest::widgets(s).check_hyphen->isEnabled());
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  EXPECT_EQ(snapshot(s.address_list()), (Columns{{"row", {"1", "2", "3"}},
                                                 {"zipcode", {"100-0001", "060-0042", "---"}},
                                                 {"address", {"東京都千代田区千代田1-1", "北海道札幌市中央区大通西十丁目",
                                                              "東京都存在しない区1-1"}}}));
  EXPECT_TRUE(s.status_text().startsWith(QStringLiteral("検索が完了しました。\n[ 所要時間： ")))
      << s.status_text().toStdString();
  EXPECT_TRUE(s.status_text().endsWith(
      QStringLiteral(" 件／秒）]\n見つかった郵便番号 2 件 ／ 該当なし（---） 1 件 ／ 複数該当（***） 0 件")))
      << s.status_text().toStdString();
  f.expect_unlocked();
  // The rows shown are the search's last ones, with the results.
  ASSERT_EQ(uitest::widgets(s).rv->rows().size(), 3u);
  EXPECT_EQ(uitest::widgets(s).rv->rows()[0].zipcode, "100-0001");
  EXPECT_EQ(uitest::widgets(s).rv->rows()[2].zipcode, "---");
  EXPECT_FALSE(std::filesystem::exists(f.folder / kWorkingFile));
  const auto lines = f.log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 検索モード： 補完モード"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 一時保存ファイル \"_temporary_.csv\" を削除しました。"),
            lines.end());
}

TEST(Search, PostalCodeToAddressInNormalMode) {
  RealSearch f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001", "0600042", "9999999"}}, {"address", {"", "古い住所", ""}}}));
  uitest::widgets(s).spinner_type->setCurrentIndex(1);
  uitest::widgets(s).button_searching->click();
  auto* mode = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->panel()->size(), QSize(640, 400));
  uitest::stroke(Qt::Key_N);  // normal mode: every row is looked up
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  EXPECT_EQ(snapshot(s.address_list()),
            (Columns{{"row", {"1", "2", "3"}},
                     {"zipcode", {"100-0001", "0600042", "9999999"}},
                     {"address", {"東京都千代田区千代田", "北海道札幌市中央区大通西（１〜１９丁目）", "---"}}}));
  EXPECT_TRUE(s.status_text().startsWith(QStringLiteral("検索が完了しました。"))) << s.status_text().toStdString();
  f.expect_unlocked();
  const auto lines = f.log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 検索モード： 新規検索"), lines.end());
}

TEST(Search, PostalCodeCheckFillsTheVerdictColumn) {
  RealSearch f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001", "100-0001"}},
                               {"address", {"東京都千代田区千代田1-1", "東京都千代田区丸の内2-7-2"}}}));
  uitest::widgets(s).spinner_type->setCurrentIndex(2);
  uitest::widgets(s).button_searching->click();
  // A check fills no column of the list's own: no completion question.
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  EXPECT_EQ(snapshot(s.address_list()),
            (Columns{{"row", {"1", "2"}},
                     {"zipcode", {"100-0001", "100-0001"}},
                     {"address", {"東京都千代田区千代田1-1", "東京都千代田区丸の内2-7-2"}},
                     {"判定", {"一致", "不一致"}},
                     {"正しい郵便番号", {"100-0001", "100-0005"}},
                     {"備考", {"", "1桁違い"}}}));
  EXPECT_TRUE(s.status_text().endsWith(QStringLiteral("\n一致 1 件 ／ 不一致 1 件"))) << s.status_text().toStdString();
  ASSERT_EQ(uitest::widgets(s).rv->rows().size(), 2u);
  EXPECT_EQ(uitest::widgets(s).rv->rows()[1].check, "不一致");
  f.expect_unlocked();
}

TEST(Search, StopDuringTheRowWalkKeepsTheListInTheWorkingFileForTheNextStart) {
  RealSearch f;
  tavoru::ui::MainScreen& s = f.screen();
  // Enough rows that the walk outlasts the few milliseconds the stop takes, on a busy machine too.
  constexpr std::size_t kRows = 200000;
  s.set_address_list(numbered({{"address", std::vector<std::string>(kRows, "東京都千代田区千代田1-1")}}));
  uitest::widgets(s).button_searching->click();  // no question: no postal codes, no office names

  // While the datasets are acquired, the button reads "中断" and cannot be pressed.
  EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("中断"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !uitest::widgets(s).button_searching->isEnabled(); }, 10000));
  // The driver enables it for the row walk.
  ASSERT_TRUE(QTest::qWaitFor([&] { return uitest::widgets(s).button_searching->isEnabled(); }, 60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.status_text().contains(QStringLiteral("平均検索速度")); }, 10000));
  EXPECT_TRUE(s.status_text().startsWith(QStringLiteral("住所リストの全 200,000 件中 "))) << s.status_text().toStdString();
  EXPECT_TRUE(menus_disabled(f));
  EXPECT_TRUE(f.root->grab().save(QString::fromStdString((uitest::screenshot_dir() / "search_in_progress.png").string())));

  uitest::widgets(s).button_searching->click();
  EXPECT_TRUE(f.screen().search_stop_token().stop_requested());
  EXPECT_FALSE(uitest::widgets(s).button_searching->isEnabled());
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  // How far the search got, and what it found so far.
  EXPECT_TRUE(s.status_text().startsWith(QStringLiteral("検索を中断しました。\n検索対象 200,000 件中 ")))
      << s.status_text().toStdString();
  EXPECT_TRUE(s.status_text().contains(QStringLiteral(" 件を検索しました。（見つかった郵便番号 ")))
      << s.status_text().toStdString();
  f.expect_unlocked();
  const auto lines = f.log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 「中断」ボタンがクリックされました..."), lines.end());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("INFO -------- 検索を中断しました [", 0) == 0;
  }));
  // The rows up to the stop have their codes; the rest kept their values.
  const auto& codes = s.address_list().column("zipcode");
  ASSERT_EQ(codes.size(), kRows);
  EXPECT_EQ(codes.front(), "100-0001");
  EXPECT_EQ(codes.back(), "");
  ASSERT_TRUE(std::filesystem::exists(f.folder / kWorkingFile));
  EXPECT_EQ(testsupport::read_file(f.folder / kWorkingFile).rfind("row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1\n", 0),
            0u);

  // The next start loads it.
  testsupport::CapturedLog next_log;
  tavoru::ui::RootWidget next(next_log.logger());
  tavoru::ui::MainScreen& loaded = *next.main_screen();
  EXPECT_EQ(loaded.status_text(), QStringLiteral("前回、検索が中断された住所リストを読み込みました。"));
  EXPECT_EQ(uitest::widgets(loaded).label_total->text(), QStringLiteral("住所リスト （全 200,000 件）"));
  EXPECT_EQ(snapshot(loaded.address_list()), snapshot(s.address_list()));
  ASSERT_EQ(uitest::widgets(loaded).rv->rows().size(), 8u);
  EXPECT_EQ(uitest::widgets(loaded).rv->rows().front().row, "1");
  EXPECT_TRUE(uitest::widgets(loaded).button_searching->isEnabled());
  EXPECT_TRUE(next.actionbar()->group_export()->isEnabled());
}

TEST(Search, ADatasetFailureGivesTheListBackAsItWasSoTheNextSearchAsksNothing) {
  RootFixture f;
  testsupport::ScopedEnv nowhere("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  tavoru::ui::MainScreen& s = f.screen();
  const AddressList before = numbered({{"address", {"東京都千代田区千代田"}}});
  s.set_address_list(before);
  for (int round = 0; round < 2; ++round) {
    QTest::qWait(tavoru::ui::kButtonSettleMs);  // the label has just changed back from "中断"
    uitest::widgets(s).button_searching->click();
    // Empty zipcode columns left by the first round would bring the completion question here.
    EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr) << round;
    ASSERT_TRUE(s.searching()) << round;
    ASSERT_TRUE(uitest::wait_for_tasks(s));
    EXPECT_EQ(snapshot(s.address_list()), snapshot(before)) << round;
    EXPECT_EQ(s.status_text(), QStringLiteral("「住所の郵便番号データ」 をダウンロードできませんでした。\n"
                                              "インターネットに接続できることを確かめてから、もう一度 「検索開始」 を押してください。"));
  }
}

TEST(Search, MissingInputColumnWarnsAndStartsNothing) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001"}}}));
  uitest::widgets(s).button_searching->click();
  auto* warning = uitest::open_box<tavoru::dialogs::MessageBox>(&s);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->message_label()->text(), box_html("住所リストに 住所 または 事業所名 データが存在しません。"));
  uitest::stroke(Qt::Key_Escape);
  EXPECT_FALSE(f.screen().searching());
  EXPECT_EQ(s.running_tasks(), 0u);
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  uitest::settle();
}

TEST(Search, NoToTheOfficeNameQuestionCallsTheSearchOff) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"address", {"東京都千代田区千代田"}}, {"name", {"本社"}}}));
  uitest::widgets(s).button_searching->click();
  ASSERT_NE(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(s.status_text(), QStringLiteral("検索を中止しました。"));
  EXPECT_FALSE(f.screen().searching());
  EXPECT_EQ(s.running_tasks(), 0u);
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  uitest::settle();
}

TEST(Search, FromCodesTheOfficeNamesAreResultsAndAskNothing) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  // The name column holds the output of the last search from codes.
  const AddressList list = numbered({{"zipcode", {"100-8799"}}, {"address", {"東京都千代田区千代田１－１"}},
                                     {"name", {"株式会社テスト商事"}}});
  s.set_address_list(list);
  uitest::widgets(s).spinner_type->setCurrentIndex(1);
  uitest::widgets(s).button_searching->click();
  // The first question is the completion mode's, not the office names'.
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            box_html(tavoru::app::completion_question(list, SearchType::kToAddress)));
  uitest::stroke(Qt::Key_Escape);
  uitest::settle();
}

TEST(Search, CancelAtTheCompletionQuestionStartsNothing) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const AddressList list = numbered({{"zipcode", {"100-0001", "---"}}, {"address", {"東京都千代田区千代田", "どこか"}}});
  s.set_address_list(list);
  for (bool by_key : {true, false}) {
    uitest::widgets(s).button_searching->click();
    auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->button_cancel(), nullptr);
    EXPECT_EQ(question->button_cancel()->text(), QStringLiteral("キャンセル"));
    if (by_key) {
      uitest::stroke(Qt::Key_Escape);  // Escape backs out; it no longer answers いいえ
    } else {
      question->button_cancel()->click();
    }
    EXPECT_FALSE(s.searching()) << by_key;
    EXPECT_EQ(s.running_tasks(), 0u);
    EXPECT_EQ(s.status_text(), QStringLiteral("検索を中止しました。"));
    EXPECT_EQ(snapshot(s.address_list()), snapshot(list));
    uitest::settle();
  }
}

// A main screen whose search is a stand-in: it fails, or waits for a stop.
class StandInScreen : public tavoru::ui::MainScreen {
 public:
  StandInScreen(tavoru::ui::ScreenManager& screens, tavoru::ui::MyActionBar& bar, tavoru::engine::Logger logger)
      : MainScreen(screens, bar, std::move(logger)) {}
  // The task calls back into this class: it must end before this part goes.
  ~StandInScreen() override { stop_tasks(); }

  enum class Behaviour { kThrow, kWaitForStop } behaviour = Behaviour::kThrow;
  std::atomic<bool> started{false};

 protected:
  AddressList run_search(const tavoru::app::SearchOptions&, const AddressList& list, std::stop_token stop) override {
    started = true;
    display_rows({{"1", "999-9999", "途中の表示", "", ""}});
    if (behaviour == Behaviour::kThrow) throw std::runtime_error("table build failed");
    while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return list.with_column("zipcode", tavoru::app::make_column({"100-0001", ""}));
  }
};

struct StandInFixture {
  testsupport::TempDir folder{true};
  testsupport::CapturedLog log;
  tavoru::ui::ScreenManager screens;
  tavoru::ui::MyActionBar bar;
  std::unique_ptr<StandInScreen> screen = std::make_unique<StandInScreen>(screens, bar, log.logger());
};

TEST(Search, AFailureInsideTheSearchIsLoggedShownAndUnlocksTheScreen) {
  StandInFixture f;
  StandInScreen& s = *f.screen;
  const AddressList before = numbered({{"address", {"東京都千代田区千代田", "北海道札幌市"}}});
  s.set_address_list(before);
  uitest::widgets(s).button_searching->click();
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  EXPECT_EQ(s.status_text(), QStringLiteral("検索中にエラーが発生しました。"));
  EXPECT_EQ(snapshot(s.address_list()), snapshot(before));
  ASSERT_FALSE(uitest::widgets(s).rv->rows().empty());
  EXPECT_EQ(uitest::widgets(s).rv->rows().front().address, "東京都千代田区千代田")
      << "the rows shown are the list's again";
  EXPECT_FALSE(s.searching());
  EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("検索開始"));
  EXPECT_TRUE(uitest::widgets(s).button_searching->isEnabled());
  EXPECT_TRUE(f.bar.group_paste()->isEnabled());
  EXPECT_TRUE(uitest::widgets(s).spinner_type->isEnabled());
  const auto lines = f.log.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "ERROR 検索中にエラーが発生しました。");
  EXPECT_EQ(lines.back(), "ERROR Exception : table build failed");
}

TEST(Search, AClickActsAsTheButtonReadWhenThePressBegan) {
  StandInFixture f;
  StandInScreen& s = *f.screen;
  s.behaviour = StandInScreen::Behaviour::kWaitForStop;
  s.set_address_list(numbered({{"address", {"東京都千代田区千代田", "北海道札幌市"}}}));
  s.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
  QPushButton* button = uitest::widgets(s).button_searching;
  button->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.started.load(); }, 10000));
  QTest::qWait(tavoru::ui::kButtonSettleMs);

  // A press on "中断"; the search ends before the release.
  QTest::mousePress(button, Qt::LeftButton);
  s.stop_search();
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  ASSERT_EQ(button->text(), QStringLiteral("検索開始"));
  s.started = false;
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_FALSE(s.searching()) << "the stop click starts nothing";
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);

  // A whole click just after the label changed is taken as meant for the old label.
  button->click();
  EXPECT_FALSE(s.searching());
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);

  // Once the label has settled, the click is the label's: the list has codes, so the completion question.
  QTest::qWait(tavoru::ui::kButtonSettleMs);
  button->click();
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  uitest::stroke(Qt::Key_Escape);
  uitest::settle();
}

TEST(Search, EnterStartsTheSearchAsTheButtonWould) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  ASSERT_TRUE(uitest::show_active(*f.root));
  uitest::stroke(Qt::Key_Return);  // an empty list: the button cannot be clicked, nor Enter start
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::MessageBox>(&s), nullptr);
  s.set_address_list(numbered({{"zipcode", {"100-0001"}}}));
  uitest::stroke(Qt::Key_Return);
  auto* warning = uitest::open_box<tavoru::dialogs::MessageBox>(&s);
  ASSERT_NE(warning, nullptr) << "the button's checks run";
  EXPECT_EQ(warning->message_label()->text(), box_html("住所リストに 住所 または 事業所名 データが存在しません。"));
  uitest::stroke(Qt::Key_Return);  // closes the warning, starts nothing
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::MessageBox>(&s), nullptr);
  EXPECT_FALSE(s.searching());
  uitest::settle();
}

TEST(Search, ClosingTheWindowDuringASearchLeavesTheWorkingFile) {
  StandInFixture f;
  StandInScreen& s = *f.screen;
  s.behaviour = StandInScreen::Behaviour::kWaitForStop;
  s.set_address_list(numbered({{"address", {"東京都千代田区千代田", "北海道札幌市"}}}));
  uitest::widgets(s).button_searching->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.started.load(); }, 10000));
  // What the window does when it closes: stop the search, wait for the workers.
  s.stop_search();
  f.screen.reset();
  EXPECT_EQ(testsupport::read_file(f.folder / kWorkingFile),
            "row,zipcode,address\n1,100-0001,東京都千代田区千代田\n2,\"\",北海道札幌市\n");
  uitest::settle();
}

}  // namespace
