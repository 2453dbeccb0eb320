#pragma once
// The remarks of the published rows (the bracketed part after a town: chome
// lists, lot ranges with sub-numbers, 地割 ranges, 以上/以下, exceptions) read
// once at build time into the ranges they cover, so that a lookup compares
// numbers instead of matching the remark's text.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

// The levels of a number part, from the widest: 第N地割, the numbered 条 and 線 of a
// Hokkaido grid (a town counts one of the three), N丁目, lot N番(地), sub-number N号 / N-M.
enum class RemarkLevel : std::uint8_t { chiwari, jo, line, chome, lot, sub };
constexpr std::size_t kRemarkLevels = 6;
constexpr std::uint32_t kRemarkOpen = std::numeric_limits<std::uint32_t>::max();

// A place in the number order: one value per level, compared from the widest level.
// A level a text leaves unwritten is 0 in a range's first point and kRemarkOpen in its last.
using RemarkPoint = std::array<std::uint32_t, kRemarkLevels>;

struct RemarkRange {
  RemarkPoint first{};
  RemarkPoint last{};
  bool operator==(const RemarkRange&) const = default;
};

// One item of a remark: a koaza name, the numbers it is limited to, and those it leaves out.
struct RemarkItem {
  std::string name;                  // "" when the numbers belong to the town itself
  std::vector<RemarkRange> ranges;   // none: every number (of the name)
  std::vector<RemarkRange> except;
  // 1 + the place of the piece of the list it was written in: the pieces are the texts between
  // the list's 、 (outside 「」), where the build splits a koaza list into rows of its own.
  std::uint32_t piece = 1;
  bool operator==(const RemarkItem&) const = default;
};

struct Remark {
  std::vector<RemarkItem> items;
  std::uint32_t pieces = 1;  // the pieces of the list (RemarkItem::piece)
  // Every part of the text was understood; where not, the items hold what was,
  // and a lookup must not rule a number out by them.
  bool read = true;
  // The levels some range of the items counts (第９地割〜第１１地割 counts 地割), so that a
  // lookup reads the numbers written at those levels without going through the ranges.
  bool counts_chiwari = false;
  // A range names a chome: there two block numbers are a chome and its 番 (4-23 is 4丁目23番).
  bool counts_chome = false;
  // A range names a 条 or a 線 (西５〜８線７９〜１１０番地): there the number before 条 or 線 is read.
  bool counts_jo = false;
  bool counts_line = false;
};

// The remark text as published (full-width digits, 〜, −, 「」) or as normalised (ASCII, ～, -).
// Read at build time (address_build_remarks.cpp).
Remark read_remark(std::string_view text);

// The range of what an address writes (a point, 0 where a level is not written): the
// written levels exact, the levels below the narrowest written one open.
RemarkRange written_numbers(const RemarkPoint& written);
// The same for the levels most addresses write.
inline RemarkRange written_numbers(std::uint32_t chiwari, std::uint32_t chome, std::uint32_t lot, std::uint32_t sub) {
  return written_numbers(RemarkPoint{chiwari, 0, 0, chome, lot, sub});
}

enum class RemarkCover : std::uint8_t { none, part, whole };
// How much of what an address writes (koaza name, numbers) the remark covers:
// whole when every number written fits it, part when some may (a lot written
// without its sub-number, where the remark names a few sub-numbers of that lot).
// piece: only the items of that piece (RemarkItem::piece) count; 0: every item.
RemarkCover covers(const Remark& remark, std::string_view name, const RemarkRange& written, std::uint32_t piece = 0);
// Whether item is one of piece's (0: of every piece).
inline bool of_piece(const RemarkItem& item, std::uint32_t piece) { return piece == 0 || item.piece == piece; }

}  // namespace tavoru::engine
