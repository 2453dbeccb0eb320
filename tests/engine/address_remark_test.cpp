#include "tavoru_engine/address/address_remark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavoru::engine::covers;
using tavoru::engine::read_remark;
using tavoru::engine::RemarkCover;
using tavoru::engine::written_numbers;

constexpr auto kNone = RemarkCover::none;
constexpr auto kPart = RemarkCover::part;
constexpr auto kWhole = RemarkCover::whole;

// What an address writes: a koaza name and its numbers (0: not written).
struct Written {
  std::string name;
  std::uint32_t chiwari, chome, lot, sub;
  RemarkCover cover;
};

struct RemarkCase {
  std::string remark;
  bool read;
  std::vector<Written> written;
};

TEST(RemarkCoverage, CoversWhatItSays) {
  const RemarkCase cases[] = {
        // Chome lists and ranges; 番 ranges inside a chome.
        RemarkCase{"１、２丁目", true, {{"", 0, 1, 0, 0, kWhole}, {"", 0, 2, 5, 1, kWhole}, {"", 0, 3, 0, 0, kNone}}},
        RemarkCase{"３５〜３８、４１、４２丁目", true,
                   {{"", 0, 37, 0, 0, kWhole}, {"", 0, 39, 0, 0, kNone}, {"", 0, 41, 0, 0, kWhole}}},
        RemarkCase{"４丁目１〜２番・１０〜２７番、５丁目", true,
                   {{"", 0, 4, 12, 3, kWhole}, {"", 0, 4, 2, 0, kWhole}, {"", 0, 4, 5, 0, kNone},
                    {"", 0, 4, 0, 0, kPart}, {"", 0, 5, 30, 0, kWhole}, {"", 0, 0, 12, 0, kNone}}},
        RemarkCase{"１〜３丁目、４丁目１〜１４番", true,
                   {{"", 0, 2, 0, 0, kWhole}, {"", 0, 4, 14, 9, kWhole}, {"", 0, 4, 15, 0, kNone}}},
        RemarkCase{"３丁目１８・２１番", true,
                   {{"", 0, 3, 18, 0, kWhole}, {"", 0, 3, 21, 2, kWhole}, {"", 0, 3, 19, 0, kNone}}},
        RemarkCase{"２丁目１番１〜２３号、２番", true,
                   {{"", 0, 2, 1, 23, kWhole}, {"", 0, 2, 1, 24, kNone}, {"", 0, 2, 2, 40, kWhole},
                    {"", 0, 2, 1, 0, kPart}}},
        RemarkCase{"１丁目１〜７７番地", true, {{"", 0, 1, 77, 0, kWhole}, {"", 0, 1, 78, 0, kNone}}},
        // Lot ranges with sub-numbers: the sub-numbers of one lot, not a range of lots.
        RemarkCase{"１−９７〜１１６", true,
                   {{"", 0, 0, 1, 100, kWhole}, {"", 0, 0, 1, 96, kNone}, {"", 0, 0, 50, 0, kNone},
                    {"", 0, 0, 1, 0, kPart}}},
        RemarkCase{"７８２−１３、５３６３−７〜８、５４４５〜５４４６−４番地", true,
                   {{"", 0, 0, 5363, 7, kWhole}, {"", 0, 0, 5363, 8, kWhole}, {"", 0, 0, 5363, 9, kNone},
                    {"", 0, 0, 5364, 0, kNone}, {"", 0, 0, 782, 13, kWhole}, {"", 0, 0, 782, 14, kNone},
                    {"", 0, 0, 5445, 0, kWhole}, {"", 0, 0, 5446, 4, kWhole}, {"", 0, 0, 5446, 5, kNone}}},
        RemarkCase{"６７−４〜１１３−７番地", true,
                   {{"", 0, 0, 67, 3, kNone}, {"", 0, 0, 67, 4, kWhole}, {"", 0, 0, 90, 0, kWhole},
                    {"", 0, 0, 113, 8, kNone}}},
        RemarkCase{"５１３３番地２〜５１８７番地", true, {{"", 0, 0, 5133, 1, kNone}, {"", 0, 0, 5187, 9, kWhole}}},
        // Lists: a number without its unit takes the one written later, or continues the lot before it.
        RemarkCase{"５、９、１１−１２、３６、５００番地", true,
                   {{"", 0, 0, 9, 0, kWhole}, {"", 0, 0, 11, 12, kWhole}, {"", 0, 0, 11, 13, kNone},
                    {"", 0, 0, 36, 1, kWhole}, {"", 0, 0, 10, 0, kNone}}},
        RemarkCase{"２７７の２、２７９の１、３〜５、２８７番地", true,
                   {{"", 0, 0, 279, 4, kWhole}, {"", 0, 0, 4, 0, kNone}, {"", 0, 0, 277, 2, kWhole},
                    {"", 0, 0, 287, 0, kWhole}}},
        RemarkCase{"４の２・４・６、８５２の３", true,
                   {{"", 0, 0, 4, 4, kWhole}, {"", 0, 0, 4, 6, kWhole}, {"", 0, 0, 4, 5, kNone},
                    {"", 0, 0, 6, 0, kNone}}},
        // Open ranges.
        RemarkCase{"４５１番地以上", true, {{"", 0, 0, 451, 0, kWhole}, {"", 0, 0, 9000, 3, kWhole}, {"", 0, 0, 450, 0, kNone}}},
        RemarkCase{"４５０番地以下", true, {{"", 0, 0, 450, 9, kWhole}, {"", 0, 0, 451, 0, kNone}}},
        RemarkCase{"３０００番地以降", true, {{"", 0, 0, 3000, 0, kWhole}, {"", 0, 0, 2999, 0, kNone}}},
        RemarkCase{"１７００番地〜、内川内", true,
                   {{"", 0, 0, 1800, 0, kWhole}, {"", 0, 0, 1699, 0, kNone}, {"内川内", 0, 0, 5, 0, kWhole}}},
        RemarkCase{"３丁目２８３番以上", true, {{"", 0, 3, 283, 0, kWhole}, {"", 0, 3, 282, 0, kNone}}},
        // Exceptions: を除く and 以外, inside 「」 or closing the whole list.
        RemarkCase{"１丁目「１１を除く」", true,
                   {{"", 0, 1, 10, 0, kWhole}, {"", 0, 1, 11, 3, kNone}, {"", 0, 1, 0, 0, kPart}}},
        RemarkCase{"２５０〜３４３番地「２５５、２９４〜３００番地を除く」", true,
                   {{"", 0, 0, 254, 0, kWhole}, {"", 0, 0, 255, 0, kNone}, {"", 0, 0, 296, 0, kNone},
                    {"", 0, 0, 344, 0, kNone}}},
        RemarkCase{"１丁目、２丁目「６５１、６６２番地」以外、３丁目５、１３−４、６８７番地", true,
                   {{"", 0, 1, 7, 0, kWhole}, {"", 0, 2, 651, 0, kNone}, {"", 0, 2, 650, 0, kWhole},
                    {"", 0, 3, 13, 4, kWhole}, {"", 0, 3, 6, 0, kNone}}},
        RemarkCase{"１１０−２、１１０−７番地を除く", true,
                   {{"", 0, 0, 110, 2, kNone}, {"", 0, 0, 110, 3, kWhole}, {"", 0, 0, 110, 0, kPart}}},
        RemarkCase{"４３０番地以上「１７７０−１〜２、１９２３−５を除く」、大谷地", true,
                   {{"", 0, 0, 1770, 2, kNone}, {"", 0, 0, 1770, 3, kWhole}, {"", 0, 0, 429, 0, kNone},
                    {"大谷地", 0, 0, 1, 0, kWhole}}},
        // Koaza names: the numbers belong to the name they follow, not to another koaza.
        RemarkCase{"今熊「２１３〜２３４、２４０を除く」、大原", true,
                   {{"今熊", 0, 0, 220, 0, kNone}, {"今熊", 0, 0, 235, 0, kWhole}, {"大原", 0, 0, 220, 0, kWhole},
                    {"", 0, 0, 235, 0, kNone}}},
        RemarkCase{"音江、国見２３〜２９８番地", true,
                   {{"音江", 0, 0, 32, 0, kWhole}, {"国見", 0, 0, 32, 0, kWhole}, {"国見", 0, 0, 300, 0, kNone},
                    {"", 0, 0, 32, 0, kNone}}},
        RemarkCase{"新田１７−２、３７番地、東火行１番地", true,
                   {{"新田", 0, 0, 37, 0, kWhole}, {"新田", 0, 0, 17, 2, kWhole}, {"東火行", 0, 0, 37, 0, kNone}}},
        RemarkCase{"中一里山「９番地の４、１２番地を除く」", true,
                   {{"中一里山", 0, 0, 9, 4, kNone}, {"中一里山", 0, 0, 9, 5, kWhole}, {"中一里山", 0, 0, 12, 0, kNone}}},
        RemarkCase{"菊水山、中一里山「９番地の４、１２番地」", true,
                   {{"中一里山", 0, 0, 9, 4, kWhole}, {"中一里山", 0, 0, 9, 5, kNone}, {"中一里山", 0, 0, 12, 3, kWhole},
                    {"菊水山", 0, 0, 9, 5, kWhole}}},
        RemarkCase{"３丁目１１番５〜８号「多の津団地」", true, {{"", 0, 3, 11, 6, kWhole}, {"", 0, 3, 11, 9, kNone}}},
        // 地割 ranges, with the lots where the range starts and ends inside its 地割.
        RemarkCase{"第９地割〜第１１地割", true,
                   {{"", 10, 0, 25, 0, kWhole}, {"", 11, 0, 0, 0, kWhole}, {"", 12, 0, 1, 0, kNone},
                    {"", 8, 0, 0, 0, kNone}}},
        RemarkCase{"第２地割「７０〜１３６」〜第４地割「３〜１１」", true,
                   {{"", 2, 0, 69, 0, kNone}, {"", 2, 0, 70, 0, kWhole}, {"", 3, 0, 500, 0, kWhole},
                    {"", 4, 0, 11, 0, kWhole}, {"", 4, 0, 12, 0, kNone}}},
        // Exceptions inside the first 地割 of a range, its lot's sub-numbers listed.
        RemarkCase{"第４０地割「５７番地１２５、１７６を除く」〜第４５地割", true,
                   {{"", 41, 0, 3, 0, kWhole}, {"", 40, 0, 57, 125, kNone}, {"", 40, 0, 57, 176, kNone},
                    {"", 40, 0, 57, 124, kWhole}, {"", 40, 0, 176, 0, kWhole}, {"", 45, 0, 57, 125, kWhole},
                    {"", 46, 0, 1, 0, kNone}, {"", 40, 0, 57, 0, kPart}}},
        // Already normalised text reads the same.
        RemarkCase{"1-97～116", true, {{"", 0, 0, 1, 116, kWhole}, {"", 0, 0, 1, 117, kNone}}},
        // Three numbers without a unit are a chome, its block and house, as an address writes them.
        RemarkCase{"１−１−８、１−１−１２、１−３−４", true,
                   {{"", 0, 1, 1, 8, kWhole}, {"", 0, 1, 1, 9, kNone}, {"", 0, 1, 3, 4, kWhole},
                    {"", 0, 1, 1, 0, kPart}, {"", 0, 1, 2, 0, kNone}, {"", 0, 0, 1, 8, kNone}}},
        // A note in 〔〕 says what stands there: the numbers before it are read.
        RemarkCase{"前川原２３２〜２４４、３１１、３１２、３３７〜８６２番地〔発電所構内〕", true,
                   {{"前川原", 0, 0, 232, 0, kWhole}, {"前川原", 0, 0, 231, 0, kNone}, {"前川原", 0, 0, 312, 0, kWhole},
                    {"前川原", 0, 0, 313, 0, kNone}, {"前川原", 0, 0, 862, 0, kWhole}, {"前川原", 0, 0, 863, 0, kNone},
                    {"", 0, 0, 240, 0, kNone}}},
        // What the grammar does not know is marked unread, never guessed.
        RemarkCase{"１〜３区", false, {}}, RemarkCase{"第１号", false, {}}, RemarkCase{"第１、２", false, {}},
        RemarkCase{"５１３の１以内", false, {}},
        RemarkCase{"１０４７〜１２６８及び下平", true, {{"", 0, 0, 1100, 0, kWhole}, {"下平", 0, 0, 3, 0, kWhole}}},
        RemarkCase{"１丁目東", false, {}}, RemarkCase{"第４０地割「５７を除く」〜", false, {}},
  };
  for (const RemarkCase& c : cases) {
    const auto remark = read_remark(c.remark);
    EXPECT_EQ(remark.read, c.read) << c.remark;
    for (const Written& w : c.written) {
      EXPECT_EQ(covers(remark, w.name, written_numbers(w.chiwari, w.chome, w.lot, w.sub)), w.cover)
          << c.remark << " / " << w.name << " 地割" << w.chiwari << " 丁目" << w.chome << " 番" << w.lot << "-" << w.sub;
    }
  }
}

TEST(RemarkCoverage, NamesAloneCoverTheirWholeKoaza) {
  const auto remark = read_remark("烏帽子「榛名湖畔」、大明神");
  EXPECT_TRUE(remark.read);
  EXPECT_EQ(covers(remark, "烏帽子", written_numbers(0, 0, 77, 0)), kWhole);
  EXPECT_EQ(covers(remark, "大明神", written_numbers(0, 0, 0, 0)), kWhole);
  EXPECT_EQ(covers(remark, "", written_numbers(0, 0, 77, 0)), kNone);
}

// The pieces of a list (between its 、, where the build splits a koaza list into rows): what each
// covers alone. ・ and a 、 inside 「」 join items of one piece; a koaza's later numbers stay its.
TEST(RemarkCoverage, EachPieceOfAListCoversItsOwnItems) {
  struct Piece {
    std::uint32_t piece;
    Written written;
  };
  struct PieceCase {
    std::string remark;
    std::uint32_t pieces;
    std::vector<Piece> written;
  };
  const PieceCase cases[] = {
      {"１−１−８、１−１−１２、１−３−４", 3,
       {{1, {"", 0, 1, 1, 8, kWhole}}, {2, {"", 0, 1, 1, 8, kNone}}, {1, {"", 0, 1, 1, 0, kPart}},
        {2, {"", 0, 1, 1, 0, kPart}}, {3, {"", 0, 1, 1, 0, kNone}}, {3, {"", 0, 1, 3, 4, kWhole}},
        {0, {"", 0, 1, 3, 4, kWhole}}}},
      {"４丁目１〜２番・１０〜２７番、５丁目", 2,
       {{1, {"", 0, 4, 12, 3, kWhole}}, {1, {"", 0, 4, 2, 0, kWhole}}, {2, {"", 0, 4, 12, 0, kNone}},
        {2, {"", 0, 5, 30, 0, kWhole}}, {1, {"", 0, 5, 30, 0, kNone}}}},
      {"前川原２３２〜２４４、３１１、３１２番地", 3,
       {{1, {"前川原", 0, 0, 240, 0, kWhole}}, {2, {"前川原", 0, 0, 240, 0, kNone}},
        {3, {"前川原", 0, 0, 312, 0, kWhole}}, {1, {"前川原", 0, 0, 312, 0, kNone}}}},
      {"菊水山、中一里山「９番地の４、１２番地」", 2,
       {{2, {"中一里山", 0, 0, 12, 3, kWhole}}, {1, {"中一里山", 0, 0, 12, 3, kNone}},
        {1, {"菊水山", 0, 0, 9, 5, kWhole}}}},
  };
  for (const PieceCase& c : cases) {
    const auto remark = read_remark(c.remark);
    EXPECT_TRUE(remark.read) << c.remark;
    EXPECT_EQ(remark.pieces, c.pieces) << c.remark;
    for (const Piece& p : c.written) {
      const Written& w = p.written;
      EXPECT_EQ(covers(remark, w.name, written_numbers(w.chiwari, w.chome, w.lot, w.sub), p.piece), w.cover)
          << c.remark << " / piece " << p.piece << " " << w.name << " 丁目" << w.chome << " 番" << w.lot << "-" << w.sub;
    }
  }
}

// 線 and 条 of a Hokkaido grid, and the lots each 線 of a range holds.
TEST(RemarkCoverage, LinesAndTheLotsOnEachLine) {
  using tavoru::engine::RemarkPoint;
  // What an address writes: 条, 線, lot (0: not written).
  struct Line {
    std::string name;
    std::uint32_t jo, line, lot;
    RemarkCover cover;
  };
  struct LineCase {
    std::string remark;
    std::vector<Line> written;
  };
  const LineCase cases[] = {
      {"１〜１２線", {{"", 0, 1, 0, kWhole}, {"", 0, 12, 50, kWhole}, {"", 0, 13, 0, kNone}, {"", 0, 0, 5, kNone},
                     {"", 5, 0, 0, kNone}}},
      {"１線〜１９線", {{"", 0, 19, 3, kWhole}, {"", 0, 20, 3, kNone}}},
      {"１条〜６条", {{"", 6, 0, 1, kWhole}, {"", 7, 0, 0, kNone}, {"", 0, 3, 0, kNone}}},
      // Lines 5 to 8, each with lots 79 to 110: not 6線5000.
      {"西５〜８線７９〜１１０番地",
       {{"西", 0, 5, 79, kWhole}, {"西", 0, 6, 110, kWhole}, {"西", 0, 8, 100, kWhole}, {"西", 0, 6, 78, kNone},
        {"西", 0, 6, 111, kNone}, {"西", 0, 6, 5000, kNone}, {"西", 0, 4, 100, kNone}, {"西", 0, 9, 100, kNone},
        {"西", 0, 6, 0, kPart}, {"", 0, 6, 100, kNone}}},
  };
  for (const LineCase& c : cases) {
    const auto remark = read_remark(c.remark);
    EXPECT_TRUE(remark.read) << c.remark;
    EXPECT_TRUE(remark.counts_jo || remark.counts_line) << c.remark;
    for (const Line& w : c.written) {
      const RemarkPoint point{0, w.jo, w.line, 0, w.lot, 0};
      EXPECT_EQ(covers(remark, w.name, written_numbers(point)), w.cover)
          << c.remark << " / " << w.name << " 条" << w.jo << " 線" << w.line << " 番" << w.lot;
    }
  }
  // 条 and 線 after no number are names (四条通), not numbers.
  EXPECT_FALSE(read_remark("四条通").counts_jo);
  EXPECT_FALSE(read_remark("七線沢").counts_line);
}

}  // namespace
