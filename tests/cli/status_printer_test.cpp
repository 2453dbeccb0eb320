// The status texts on standard error: one line per stage, or one live line on a terminal.
#include "cli/status_printer.h"

#include <gtest/gtest.h>

namespace {

using tavoru::cli::StatusPrinter;

const std::string kStage = "「住所の郵便番号データ」 をダウンロードしています...";
const std::string kRow1 = "住所リストの全 30 件中 1 件 （3.3 ％） の検索が完了しました。";
// A two-line status. one_line joins its lines with a space, as the one_line(kSaving) expectation
// below shows.
const std::string kRow21 =
    "住所リストの全 30 件中 21 件 （70.0 ％） の検索が完了しました。\n［ 平均検索速度： 100.0 件／秒 （推定残り時間： "
    "00:00:00）］";
const std::string kSaving = "住所リストを一時保存しています...\n[ メモリ使用量： 90.1 MB ]";
const std::string kCompletionRow = "【 補完モード 】 検索対象 30 件中 30 件 （100.0 ％） の検索が完了しました。";
const std::string kDone = "検索が完了しました。\n[ 所要時間： 00:00:00 （検索速度： 100.0 件／秒）]";

struct Printed {
  std::string text;
  // Every chunk is appended unchanged, so the test sees the exact bytes, escape sequences
  // included.
  StatusPrinter::Writer writer() {
    return [this](const std::string& t) { text += t; };
  }
};

TEST(StatusPrinter, LinesModePrintsStagesAndTheRowsReachedAtEachStage) {
  Printed printed;
  StatusPrinter printer(StatusPrinter::Mode::kLines, printed.writer());
  // Of kRow1 and kRow21, only the later row is printed, when kSaving arrives. Multi-line texts
  // come out joined by one_line, and each printed status gets its own newline.
  for (const auto& text : {kStage, kRow1, kRow21, kSaving, kCompletionRow, kDone}) printer.show(text);
  printer.finish();
  EXPECT_EQ(printed.text, kStage + "\n" + tavoru::cli::one_line(kRow21) + "\n" + tavoru::cli::one_line(kSaving) + "\n" +
                              kCompletionRow + "\n" + tavoru::cli::one_line(kDone) + "\n");
  EXPECT_EQ(tavoru::cli::one_line(kSaving), "住所リストを一時保存しています... [ メモリ使用量： 90.1 MB ]");
}

TEST(StatusPrinter, LinesModePrintsTheLastRowsAtTheEndWhenNoStageFollows) {
  Printed printed;
  StatusPrinter printer(StatusPrinter::Mode::kLines, printed.writer());
  printer.show(kRow1);
  // The empty status makes the pending kRow1 come out at once, as the check below shows.
  printer.show("");  // an empty status clears the area: nothing to print
  EXPECT_EQ(printed.text, kRow1 + "\n");
  printer.show(kRow21);
  printer.finish();
  // A second finish adds nothing: kRow21 appears once.
  printer.finish();
  EXPECT_EQ(printed.text, kRow1 + "\n" + tavoru::cli::one_line(kRow21) + "\n");
}

TEST(StatusPrinter, QuietPrintsNothing) {
  Printed printed;
  StatusPrinter printer(StatusPrinter::Mode::kQuiet, printed.writer());
  // Quiet mode writes nothing, not even the newline that finish writes in the other modes.
  for (const auto& text : {kStage, kRow1, kDone}) printer.show(text);
  printer.finish();
  EXPECT_EQ(printed.text, "");
}

TEST(StatusPrinter, TerminalRedrawsOneLiveLineAcrossItsWrappedRows) {
  Printed printed;
  StatusPrinter printer(StatusPrinter::Mode::kTerminal, printed.writer(), 40);
  printer.show("abc");
  // Each redraw starts with a carriage return and the clear-to-end-of-screen sequence \x1b[J.
  // "abc" fits on one row, so the next redraw needs no cursor-up move.
  EXPECT_EQ(printed.text, "\r\x1b[Jabc");
  printed.text.clear();
  printer.show(kRow21);  // 124 columns wide: four rows of a 40-column terminal
  EXPECT_EQ(printed.text, "\r\x1b[J" + tavoru::cli::one_line(kRow21));
  printed.text.clear();
  printer.show(kDone);  // back up three rows before clearing
  // 124 columns on a 40-column terminal take ceil(124 / 40) = 4 rows. The cursor sits on the
  // fourth row, so it moves up 3 rows to reach the first before clearing.
  EXPECT_EQ(printed.text, "\x1b[3A\r\x1b[J" + tavoru::cli::one_line(kDone));
  printed.text.clear();
  printer.finish();
  // finish ends the live line with a newline so that later output starts on a fresh row.
  EXPECT_EQ(printed.text, "\n");
}

TEST(StatusPrinter, DisplayWidthCountsWideCharactersTwice) {
  // ASCII characters count 1 column; kana, kanji and full-width digits or brackets count 2. So
  // 住所リスト is 5 × 2 = 10 and （１０％）［］ is 7 × 2 = 14.
  EXPECT_EQ(tavoru::cli::display_width(""), 0);
  EXPECT_EQ(tavoru::cli::display_width("abc 1.0"), 7);
  EXPECT_EQ(tavoru::cli::display_width("住所リスト"), 10);
  EXPECT_EQ(tavoru::cli::display_width("（１０％）［］"), 14);
  EXPECT_EQ(tavoru::cli::display_width(tavoru::cli::one_line(kRow21)), 124);
}

}  // namespace
