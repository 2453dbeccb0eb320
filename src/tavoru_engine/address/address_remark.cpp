// Whether what an address writes falls inside a remark's ranges.
#include "tavoru_engine/address/address_remark.h"

#include <algorithm>

namespace tavoru::engine {

RemarkRange written_numbers(const RemarkPoint& written) {
  // Levels below the narrowest written one may be anything; the others, unwritten, are absent (0).
  std::size_t narrowest = kRemarkLevels;
  for (std::size_t l = 0; l < kRemarkLevels; ++l) {
    if (written[l] != 0) narrowest = l;
  }
  RemarkRange r{written, written};
  for (std::size_t l = narrowest + 1; l < kRemarkLevels && narrowest < kRemarkLevels; ++l) r.last[l] = kRemarkOpen;
  return r;
}

namespace {

bool inside(const RemarkRange& inner, const RemarkRange& outer) {
  return outer.first <= inner.first && inner.last <= outer.last;
}

bool overlap(const RemarkRange& a, const RemarkRange& b) { return a.first <= b.last && b.first <= a.last; }

}  // namespace

RemarkCover covers(const Remark& remark, std::string_view name, const RemarkRange& written, std::uint32_t piece) {
  RemarkCover best = RemarkCover::none;
  for (const RemarkItem& item : remark.items) {
    if (item.name != name || !of_piece(item, piece)) continue;
    const auto any_range = [&](auto test) {
      return std::any_of(item.ranges.begin(), item.ranges.end(), [&](const RemarkRange& r) { return test(written, r); });
    };
    const auto any_except = [&](auto test) {
      return std::any_of(item.except.begin(), item.except.end(), [&](const RemarkRange& e) { return test(written, e); });
    };
    // No ranges: every number of the name.
    if (any_except(inside) || !(item.ranges.empty() || any_range(overlap))) continue;
    const bool whole = (item.ranges.empty() || any_range(inside)) && !any_except(overlap);
    best = std::max(best, whole ? RemarkCover::whole : RemarkCover::part);
  }
  return best;
}

}  // namespace tavoru::engine
