/*
 * Exercises the dialog kit's message box and yes/no box as a user would, against a 1000 × 700 host
 * window whose line edit holds the focus before any box opens. Each test builds a box with
 * callbacks that count their calls, shows it, then drives it by uitest::stroke or mouse clicks and
 * checks the counts, the box's visibility and its geometry. open_boxes lists only the visible
 * boxes of one type among the window's descendants, so a box that has closed drops out of it even
 * before it is deleted. Loops call uitest::settle between cases, and TearDown calls it once more.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "my_dialogs/image_view.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui_test_support.h"

namespace {

using tavoru::dialogs::MessageBox;
using tavoru::dialogs::YesNoBox;

// A window larger than 800 × 600, so that fractions and fixed sizes differ.
class Dialogs : public testing::Test {
 protected:
  // ASSERT_TRUE is a fatal failure, so if the window cannot be shown active, SetUp returns before
  // the focus step and gtest skips the test body.
  void SetUp() override {
    window.resize(1000, 700);
    field = new QLineEdit(&window);
    ASSERT_TRUE(uitest::show_active(window));
    // The focus is set only once the window is active. Two tests later expect it to be back on
    // this field after their boxes close.
    field->setFocus();
  }
  void TearDown() override { uitest::settle(); }

  // findChildren searches every level below the window, and the isVisible filter leaves out boxes
  // that have closed but still exist as children.
  template <typename Box>
  std::vector<Box*> open_boxes() const {
    std::vector<Box*> boxes;
    for (Box* box : window.findChildren<Box*>()) {
      if (box->isVisible()) boxes.push_back(box);
    }
    return boxes;
  }

  QWidget window;
  QLineEdit* field = nullptr;
};

// One key press with its modifiers, and how often the close callback must fire for it: 0 means the
// box has to stay open.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int expected_calls;
};

// Every case ends with calls == 1. A closing key fires the callback once, and the Return that
// follows must not reach the closed box. For a key the box ignores, that Return is what closes it.
// For example, Key_A gives 0 calls with the box visible, and then Return brings it to 1. Key_Y is
// ignored here, unlike in the yes/no box.
TEST_F(Dialogs, MessageBoxClosesBySpaceEnterAndEscapeOnly) {
  const std::vector<KeyCase> cases = {
      {Qt::Key_Space, Qt::NoModifier, 1}, {Qt::Key_Return, Qt::NoModifier, 1},
      {Qt::Key_Enter, Qt::KeypadModifier, 1}, {Qt::Key_Escape, Qt::NoModifier, 1},
      {Qt::Key_A, Qt::NoModifier, 0}, {Qt::Key_Y, Qt::NoModifier, 0}, {Qt::Key_Tab, Qt::NoModifier, 0},
  };
  for (const KeyCase& c : cases) {
    int calls = 0;
    auto* box = new MessageBox(QStringLiteral("お知らせ"), QStringLiteral("information"), [&] { ++calls; });
    box->show();
    uitest::stroke(c.key, c.modifiers);
    EXPECT_EQ(calls, c.expected_calls) << c.key;
    EXPECT_EQ(box->isVisible(), c.expected_calls == 0) << c.key;
    // Once closed, the same keys do not reach it again.
    uitest::stroke(Qt::Key_Return);
    EXPECT_EQ(calls, 1) << c.key;
    // After settling, no visible message box may remain in the window before the next case opens a
    // new one.
    uitest::settle();
    EXPECT_TRUE(open_boxes<MessageBox>().empty());
  }
}

// The callback samples open_boxes while it runs, which proves the box is already hidden when its
// callback is called.
TEST_F(Dialogs, MessageBoxClosedByTheMouseCallsItsCallbackOnce) {
  int calls = 0;
  bool closed_before_callback = false;
  auto* box = new MessageBox(QStringLiteral("お知らせ"), QStringLiteral("warning"), [&] {
    ++calls;
    closed_before_callback = open_boxes<MessageBox>().empty();
  });
  box->show();
  EXPECT_EQ(box->button_close()->text(), QStringLiteral("閉じる"));
  QTest::mouseClick(box->button_close(), Qt::LeftButton);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(closed_before_callback);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) uitest::stroke(key);
  EXPECT_EQ(calls, 1);
  // The keyboard is back where it was.
  EXPECT_EQ(QApplication::focusWidget(), field);
}

// The default panel takes fractions of the window: 0.8 × 1000 = 800 wide and 0.5 × 700 = 350 high.
// The box itself spans the whole window.
TEST_F(Dialogs, BoxesTakeFractionsOfTheWindowOrAFixedSize) {
  auto* by_default = new MessageBox(QStringLiteral("既定"));
  by_default->show();
  EXPECT_EQ(by_default->panel()->size(), QSize(800, 350));  // 0.8 × 1000, 0.5 × 700
  EXPECT_EQ(by_default->geometry(), window.rect());         // the whole window is covered
  uitest::stroke(Qt::Key_Escape);

  // With kFixedSize, the given 640 × 300 is used unchanged and centred. The content is 0.8 of
  // that: 512 × 240. The buttons must satisfy no.y + 48 = 240, a gap of 20, widths within 1 of
  // each other, and yes ending at 512.
  auto* fixed = new YesNoBox(QStringLiteral("固定"), {}, {}, tavoru::dialogs::kFixedSize, QSize(640, 300));
  fixed->show();
  EXPECT_EQ(fixed->panel()->size(), QSize(640, 300));
  EXPECT_EQ(fixed->panel()->geometry().center(), window.rect().center());
  // Content 0.8 × 0.8 of the box; buttons 48 high on the bottom edge, 20 apart, "いいえ" left.
  EXPECT_EQ(fixed->content()->size(), QSize(512, 240));
  QPushButton* no = fixed->button_no();
  QPushButton* yes = fixed->button_yes();
  EXPECT_EQ(no->height(), 48);
  EXPECT_EQ(yes->height(), 48);
  const QPoint no_at = no->mapTo(fixed->content(), QPoint(0, 0));
  const QPoint yes_at = yes->mapTo(fixed->content(), QPoint(0, 0));
  EXPECT_EQ(no_at.y() + 48, 240);
  EXPECT_EQ(yes_at.x() - (no_at.x() + no->width()), 20);
  EXPECT_NEAR(no->width(), yes->width(), 1);
  EXPECT_EQ(yes_at.x() + yes->width(), 512);
  EXPECT_EQ(no->text(), QStringLiteral("いいえ"));
  EXPECT_EQ(yes->text(), QStringLiteral("はい"));
  // The pointer reaches the box, never the window beneath it.
  EXPECT_TRUE(fixed->isAncestorOf(window.childAt(5, 5)) || window.childAt(5, 5) == fixed);
  EXPECT_TRUE(fixed->isAncestorOf(window.childAt(field->geometry().center())) ||
              window.childAt(field->geometry().center()) == fixed);
  // N answers the box with no, which closes it before TearDown.
  uitest::stroke(Qt::Key_N);
}

// With 640 × 300 fixed, the content is 512 × 240. The close button should be about 0.4 × 512 ≈ 205
// wide and centred near x = 256. The label should be 240 − 65 = 175 high and about 0.7 × 512 ≈ 358
// wide. The "\n" in the message must reach the label as "<br>", and "error" must give a non-null
// icon pixmap.
TEST_F(Dialogs, MessageBoxLayout) {
  auto* box = new MessageBox(QStringLiteral("一行目\n二行目"), QStringLiteral("error"), {}, tavoru::dialogs::kFixedSize,
                             QSize(640, 300));
  box->show();
  // Strip of 65 with the 48 high button, 0.4 of the content's width, centred on the bottom edge.
  QPushButton* close = box->button_close();
  const QRect in_content(close->mapTo(box->content(), QPoint(0, 0)), close->size());
  EXPECT_EQ(in_content.bottom() + 1, box->content()->height());
  EXPECT_EQ(in_content.height(), 48);
  EXPECT_NEAR(in_content.width(), 0.4 * box->content()->width(), 1);
  EXPECT_NEAR(in_content.center().x(), box->content()->width() / 2.0, 1);
  EXPECT_EQ(box->message_label()->height(), box->content()->height() - 65);
  EXPECT_NEAR(box->message_label()->width(), 0.7 * box->content()->width(), 1);
  EXPECT_FALSE(box->icon_view()->pixmap().isNull());
  EXPECT_TRUE(box->message_label()->text().contains(QStringLiteral("一行目<br>二行目")));
  uitest::stroke(Qt::Key_Space);
}

// Y and N answer with or without Shift, Return and keypad Enter mean yes, Escape means no, and
// Space and A do nothing. For an unanswered case, Escape then answers no. After that, Y, N and
// Return must not reach the closed box, so yes + no is exactly 1 in every case.
TEST_F(Dialogs, YesNoBoxAnswersByKeys) {
  struct Answer {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int yes, no;
  };
  const std::vector<Answer> cases = {
      {Qt::Key_Y, Qt::NoModifier, 1, 0},     {Qt::Key_Y, Qt::ShiftModifier, 1, 0},
      {Qt::Key_Return, Qt::NoModifier, 1, 0}, {Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
      {Qt::Key_N, Qt::NoModifier, 0, 1},     {Qt::Key_N, Qt::ShiftModifier, 0, 1},
      {Qt::Key_Escape, Qt::NoModifier, 0, 1}, {Qt::Key_Space, Qt::NoModifier, 0, 0},
      {Qt::Key_A, Qt::NoModifier, 0, 0},
  };
  for (const Answer& c : cases) {
    int yes = 0;
    int no = 0;
    auto* box = new YesNoBox(QStringLiteral("よろしいですか？"), [&] { ++yes; }, [&] { ++no; });
    box->show();
    uitest::stroke(c.key, c.modifiers);
    EXPECT_EQ(yes, c.yes) << c.key;
    EXPECT_EQ(no, c.no) << c.key;
    const bool answered = c.yes + c.no > 0;
    EXPECT_EQ(box->isVisible(), !answered) << c.key;
    if (!answered) uitest::stroke(Qt::Key_Escape);
    for (Qt::Key key : {Qt::Key_Y, Qt::Key_N, Qt::Key_Return}) uitest::stroke(key);
    EXPECT_EQ(yes + no, 1) << c.key;
    uitest::settle();
  }
}

// A click on either button hides the box. The Return and Escape that follow must leave both counts
// unchanged.
TEST_F(Dialogs, YesNoBoxAnswersByTheMouseOnce) {
  for (bool click_yes : {true, false}) {
    int yes = 0;
    int no = 0;
    auto* box = new YesNoBox(QStringLiteral("よろしいですか？"), [&] { ++yes; }, [&] { ++no; });
    box->show();
    QTest::mouseClick(click_yes ? box->button_yes() : box->button_no(), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    uitest::stroke(Qt::Key_Return);
    uitest::stroke(Qt::Key_Escape);
    EXPECT_EQ(yes, click_yes ? 1 : 0);
    EXPECT_EQ(no, click_yes ? 0 : 1);
  }
  // Without callbacks the box simply closes.
  auto* silent = new YesNoBox(QStringLiteral("?"));
  silent->show();
  uitest::stroke(Qt::Key_Y);
  EXPECT_FALSE(silent->isVisible());
}

// The first box's yes callback opens a second box. The Return stroke must answer only the first;
// the second must stay open and unanswered, and be the only visible yes/no box.
TEST_F(Dialogs, BoxOpenedByACallbackWaitsForItsOwnAnswer) {
  int first_yes = 0;
  int second_yes = 0;
  int second_no = 0;
  YesNoBox* second = nullptr;
  auto* first = new YesNoBox(QStringLiteral("一つ目"), [&] {
    ++first_yes;
    second = new YesNoBox(QStringLiteral("二つ目"), [&] { ++second_yes; }, [&] { ++second_no; });
    second->show();
  });
  first->show();
  uitest::stroke(Qt::Key_Return);  // the press answers the first, the release reaches the second
  EXPECT_EQ(first_yes, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second_yes + second_no, 0);
  EXPECT_EQ(open_boxes<YesNoBox>().size(), 1u);

  // The same holds from a message box's callback.
  int notices = 0;
  // A message box opened on top of the second yes/no box takes the Escape for itself, leaving
  // second_no at 0.
  auto* notice = new MessageBox(QStringLiteral("お知らせ"), QStringLiteral("information"), [&] { ++notices; });
  notice->show();
  uitest::stroke(Qt::Key_Escape);  // closes the notice only
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second_no, 0);

  // N now reaches the second box. The first box's count stays at 1, and the focus returns to the
  // window's line edit.
  uitest::stroke(Qt::Key_N);
  EXPECT_EQ(second_no, 1);
  EXPECT_EQ(first_yes, 1);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

}  // namespace
