// The remark grammar: a remark is a list of items separated by 、 or ・; an
// item is an optional koaza name, then numbers (a position, or a range of two
// positions, or one open at either end by 以上/以降/以下/〜), then optional
// 「…」 parts: a list of exceptions (「…を除く」, 「…」以外), a sub-name to
// ignore (「榛名湖畔」), or the bound of a 地割 (第２地割「７０〜１３６」).
// A position is numbers joined by − or の, each with its unit (丁目, 番地, 番,
// 号, 第…地割, 条, 線); a number without a unit is one level below the number
// before it, or takes the unit that a later item of the list writes (１、２丁目);
// three numbers without any are a chome, its block and house (１−１−８). A
// range of 線 or 条 may be followed by the lots each of them holds
// (西５〜８線７９〜１１０番地). A note in 〔〕 says what stands there, not where.
#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/address/address_remark.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

enum class Tok : std::uint8_t {
  number, to, dash, list, sub_list, unit, dai, open_up, open_down, except, quote_open, quote_close, text
};

struct Token {
  Tok kind;
  std::uint32_t value = 0;  // a number's value, a unit's level
  std::string text;         // a text token's characters
  bool ends_piece = false;  // 、 or a comma: where the build splits a koaza list into rows
};

// Words of the grammar, tried longest first at each character.
struct Word {
  std::string_view text;
  Tok kind;
  RemarkLevel level = RemarkLevel::lot;
};
constexpr Word kWords[] = {
    {"丁目", Tok::unit, RemarkLevel::chome}, {"番地", Tok::unit, RemarkLevel::lot},
    {"地割", Tok::unit, RemarkLevel::chiwari}, {"番", Tok::unit, RemarkLevel::lot},
    {"号", Tok::unit, RemarkLevel::sub},       {"条", Tok::unit, RemarkLevel::jo},
    {"線", Tok::unit, RemarkLevel::line},      {"第", Tok::dai},
    {"以上", Tok::open_up},                    {"以降", Tok::open_up},
    {"以下", Tok::open_down},                  {"を除く", Tok::except},
    {"以外", Tok::except},                     {"〜", Tok::to},
    {"～", Tok::to},                           {"~", Tok::to},
    {"−", Tok::dash},                          {"－", Tok::dash},
    {"‐", Tok::dash},                          {"-", Tok::dash},
    {"、", Tok::list},                         {",", Tok::list},
    {"及び", Tok::list},
    {"，", Tok::list},                         {"・", Tok::sub_list},
    {"「", Tok::quote_open},                   {"」", Tok::quote_close},
};

std::optional<std::uint32_t> digit_value(char32_t cp) {
  if (cp >= U'0' && cp <= U'9') return static_cast<std::uint32_t>(cp - U'0');
  if (cp >= U'０' && cp <= U'９') return static_cast<std::uint32_t>(cp - U'０');
  return std::nullopt;
}

bool digit_at(std::string_view text, std::size_t i) {
  return i < text.size() && digit_value(utf8::next(text, i)).has_value();
}

std::vector<Token> tokens_of(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  bool in_number = false;
  while (i < text.size()) {
    std::size_t next = i;
    const char32_t cp = utf8::next(text, next);
    const auto d = digit_value(cp);
    if (d) {
      if (!in_number) out.push_back({Tok::number, 0, {}});
      // Larger numbers than any lot stay far below the open bound.
      out.back().value = std::min<std::uint32_t>(out.back().value * 10 + *d, 9999999);
      in_number = true;
      i = next;
      continue;
    }
    in_number = false;
    // 〔東京電力福島第二原子力発電所構内〕: a note on the place, read past whole.
    if (text.substr(i).starts_with("〔")) {
      const std::size_t close = text.find("〕", i);
      i = close == std::string_view::npos ? text.size() : close + std::string_view("〕").size();
      continue;
    }
    // の between numbers joins a lot and its sub-number (９番地の４, ２７７の２).
    if (cp == U'の' && !out.empty() && (out.back().kind == Tok::number || out.back().kind == Tok::unit) &&
        digit_at(text, next)) {
      out.push_back({Tok::dash, 0, {}});
      i = next;
      continue;
    }
    const Word* word = nullptr;
    for (const Word& w : kWords) {
      if (text.substr(i).starts_with(w.text) && (!word || w.text.size() > word->text.size())) word = &w;
    }
    // 条 and 線 count only after a number: 四条通 and 七条 are names.
    const bool line_word = word && word->kind == Tok::unit &&
                           (word->level == RemarkLevel::jo || word->level == RemarkLevel::line);
    if (line_word && (out.empty() || out.back().kind != Tok::number)) word = nullptr;
    if (word) {
      out.push_back({word->kind, static_cast<std::uint32_t>(word->level), {}, word->kind == Tok::list && word->text != "及び"});
      i += word->text.size();
      continue;
    }
    if (out.empty() || out.back().kind != Tok::text) out.push_back({Tok::text, 0, {}});
    out.back().text.append(text.substr(i, next - i));
    i = next;
  }
  return out;
}

constexpr int kUnresolved = -1;

// A position as written: its numbers and their levels, the first maybe unresolved.
struct Position {
  std::vector<std::uint32_t> values;
  std::vector<int> levels;
  bool empty() const { return values.empty(); }
};

// A range before its levels are known: two positions, or one open at an end.
struct Numbers {
  Position from;
  Position to;
  bool open_up = false;
  bool open_down = false;
  bool written_to = false;
};

struct RawItem {
  std::string name;
  std::optional<Numbers> numbers;
  std::optional<Numbers> lots_of_each_line;  // 西５〜８線７９〜１１０番地: the lots within each 線
  std::vector<RawItem> except;
  std::vector<RawItem> only;  // 中一里山「９番地の４、１２番地」: the numbers a name is limited to
  std::optional<Numbers> first_refined;  // 第２地割「７０〜１３６」: where in its 地割 a range starts or ends
  std::optional<Numbers> last_refined;
  bool after_sub_list = false;  // joined to the item before by ・
  std::uint32_t piece = 0;      // the piece of the list it is in (RemarkItem::piece, from 0)
  // The exceptions follow the range's first bound (第４０地割「…を除く」〜第４５地割): they lie in it.
  bool except_at_first = false;
};

class Parser {
 public:
  Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
      : t_(tokens), i_(begin), end_(end) {}

  // Items up to the end, or up to an unmatched 」.
  std::vector<RawItem> list(bool& read) {
    std::vector<RawItem> items;
    bool sub_list = false;
    std::uint32_t piece = 0;
    while (i_ < end_ && !at(Tok::quote_close)) {
      RawItem item = this->item(read);
      item.after_sub_list = sub_list;
      item.piece = piece;
      items.push_back(std::move(item));
      if (at(Tok::list) || at(Tok::sub_list)) {
        sub_list = at(Tok::sub_list);
        if (t_[i_].ends_piece) ++piece;
        ++i_;
      } else if (i_ < end_ && !at(Tok::quote_close) && !at(Tok::except)) {
        read = false;  // a word the grammar does not know: skip to the next item
        while (i_ < end_ && !at(Tok::list) && !at(Tok::quote_close)) ++i_;
      }
      if (at(Tok::except)) return items;
    }
    return items;
  }

  bool at(Tok kind) const { return i_ < end_ && t_[i_].kind == kind; }
  std::size_t index() const { return i_; }
  void skip() { ++i_; }

 private:
  RawItem item(bool& read) {
    RawItem item;
    if (at(Tok::text)) {
      item.name = t_[i_].text;
      ++i_;
    }
    if (at(Tok::number) || at(Tok::dai)) item.numbers = numbers(read);
    if (item.numbers && at(Tok::number) && ends_in_line(*item.numbers)) item.lots_of_each_line = numbers(read);
    // 「…」 parts after the item.
    while (at(Tok::quote_open)) {
      ++i_;
      std::vector<RawItem> inner = list(read);
      const bool except_inside = at(Tok::except);
      if (except_inside) ++i_;
      if (at(Tok::quote_close)) ++i_;
      const bool except_after = !except_inside && at(Tok::except);
      if (except_after) ++i_;
      const bool all_names = std::all_of(inner.begin(), inner.end(), [](const RawItem& r) { return !r.numbers; });
      if (except_inside || except_after) {
        for (RawItem& r : inner) item.except.push_back(std::move(r));
        // The rest of a range whose first bound carried the exceptions.
        if (at(Tok::to) && item.numbers && !item.numbers->written_to && !item.numbers->from.empty() &&
            i_ + 1 < end_ && (t_[i_ + 1].kind == Tok::number || t_[i_ + 1].kind == Tok::dai)) {
          ++i_;
          item.except_at_first = true;
          item.numbers->to = position(read);
          item.numbers->written_to = true;
        }
      } else if (all_names) {
        // A sub-name of the place: 「榛名湖畔」.
      } else if (!item.numbers && !item.name.empty() &&
                 std::all_of(inner.begin(), inner.end(), [](const RawItem& r) { return r.name.empty(); })) {
        item.only = std::move(inner);
      } else if (inner.size() == 1 && item.numbers && !item.numbers->from.empty() && inner[0].name.empty()) {
        (item.numbers->written_to && item.numbers->to.levels.front() == static_cast<int>(RemarkLevel::chiwari)
             ? item.last_refined
             : item.first_refined) = inner[0].numbers;
        // The first bound's refinement comes before 〜: read the rest of the range now.
        if (at(Tok::to) && !item.numbers->written_to) {
          ++i_;
          item.numbers->to = position(read);
          item.numbers->written_to = true;
          if (at(Tok::quote_open)) continue;
        }
      } else {
        read = false;
      }
    }
    return item;
  }

  Numbers numbers(bool& read) {
    Numbers n;
    n.from = position(read);
    if (at(Tok::open_up)) {
      n.open_up = true;
      ++i_;
    } else if (at(Tok::open_down)) {
      n.open_down = true;
      ++i_;
    } else if (at(Tok::to)) {
      ++i_;
      if (at(Tok::number) || at(Tok::dai)) {
        n.to = position(read);
        n.written_to = true;
      } else if (!at(Tok::quote_open)) {
        n.open_up = true;  // １０００〜
      }
    }
    return n;
  }

  Position position(bool& read) {
    Position p;
    bool dai = false;
    while (true) {
      if (at(Tok::dai)) {
        dai = true;
        ++i_;
      }
      if (!at(Tok::number)) break;
      const int below = p.levels.empty() || p.levels.back() == kUnresolved ? kUnresolved : p.levels.back() + 1;
      p.values.push_back(t_[i_].value);
      p.levels.push_back(below);
      ++i_;
      if (at(Tok::unit)) {
        const int level = static_cast<int>(t_[i_].value);
        ++i_;
        if (dai != (level == static_cast<int>(RemarkLevel::chiwari))) read = false;
        // N−M番地: the lot unit closes a dashed pair and names its first number.
        if (level == static_cast<int>(RemarkLevel::lot) && p.values.size() >= 2 &&
            p.levels[p.levels.size() - 2] == kUnresolved) {
          set_levels_from(p, p.levels.size() - 2, level);
        } else {
          set_levels_from(p, p.levels.size() - 1, level);
        }
      }
      // 第 belongs to a 地割 only: 第１号 and 第１、２ are names.
      if (dai && (p.levels.back() != static_cast<int>(RemarkLevel::chiwari))) read = false;
      dai = false;
      // The lots after a 線 or 条 are a range of their own: ５〜８線７９〜１１０番地.
      if (is_line_level(p.levels.back())) break;
      if (at(Tok::dash)) {
        ++i_;
        continue;
      }
      if (!at(Tok::number) && !at(Tok::dai)) break;
    }
    if (p.values.empty()) read = false;
    return p;
  }

 public:
  static bool is_line_level(int level) {
    return level == static_cast<int>(RemarkLevel::jo) || level == static_cast<int>(RemarkLevel::line);
  }
  // Whether a range ends in a 線 or 条 (５〜８線): the lots of each may follow.
  static bool ends_in_line(const Numbers& n) {
    const Position& last = n.written_to ? n.to : n.from;
    return !last.empty() && is_line_level(last.levels.back());
  }

  // Sets the level of number k to level and those after it one deeper each;
  // the ones before it that were unresolved one higher each.
  static void set_levels_from(Position& p, std::size_t k, int level) {
    for (std::size_t j = k; j < p.levels.size(); ++j) p.levels[j] = level + static_cast<int>(j - k);
    for (std::size_t j = k; j-- > 0;) {
      if (p.levels[j] != kUnresolved) break;
      p.levels[j] = p.levels[j + 1] - 1;
    }
  }

 private:
  const std::vector<Token>& t_;
  std::size_t i_;
  std::size_t end_;
};

int head_level(const Numbers& n) { return n.from.empty() ? kUnresolved : n.from.levels.front(); }

// The level an unresolved first number takes from the rest of its own range (１〜７番).
void resolve_from_own_end(Numbers& n) {
  if (n.from.empty() || n.from.levels.front() != kUnresolved || !n.written_to) return;
  if (n.to.levels.front() != kUnresolved && n.to.values.size() >= n.from.values.size()) {
    Parser::set_levels_from(n.from, 0, n.to.levels.front());
  }
}

// The lot whose sub-number an item ends with (２７９の１, ６７−４〜１１３−７), if it ends with one.
std::optional<std::uint32_t> lot_of_sub_number(const Numbers& n) {
  constexpr int lot = static_cast<int>(RemarkLevel::lot);
  constexpr int sub = static_cast<int>(RemarkLevel::sub);
  for (const Position* p : {n.written_to ? &n.to : nullptr, &n.from}) {
    if (!p || p->empty() || p->levels.back() != sub) continue;
    const auto at = std::find(p->levels.begin(), p->levels.end(), lot);
    if (at != p->levels.end()) return p->values[static_cast<std::size_t>(at - p->levels.begin())];
  }
  return std::nullopt;
}

// Resolves the items' levels: from a later item of the list, from the lot
// before (a sub-number continues it), or by default a lot. In a list of
// exceptions a bare number after a sub-number is another sub-number of its lot
// (５７番地１２５、１７６を除く: 57-125 and 57-176).
void resolve_levels(std::vector<RawItem>& items, bool except_list = false) {
  for (RawItem& item : items) {
    if (item.numbers) resolve_from_own_end(*item.numbers);
  }
  std::optional<int> later;
  std::vector<std::optional<int>> from_later(items.size());
  for (std::size_t k = items.size(); k-- > 0;) {
    from_later[k] = later;
    if (items[k].numbers && head_level(*items[k].numbers) != kUnresolved) later = head_level(*items[k].numbers);
    if (!items[k].name.empty()) later.reset();
  }
  std::optional<std::uint32_t> lot_with_sub;  // the lot of the item before, when it wrote a sub-number
  for (std::size_t k = 0; k < items.size(); ++k) {
    RawItem& item = items[k];
    if (!item.numbers) {
      lot_with_sub.reset();
      continue;
    }
    Numbers& n = *item.numbers;
    if (head_level(n) == kUnresolved) {
      const bool one_number = n.from.values.size() == 1;
      // ２７９の１、３〜５ and ４の２・４・６: the sub-numbers of the lot before.
      if (lot_with_sub && one_number && (item.after_sub_list || except_list || n.from.values.front() < *lot_with_sub)) {
        n.from.values.insert(n.from.values.begin(), *lot_with_sub);
        n.from.levels = {static_cast<int>(RemarkLevel::lot), static_cast<int>(RemarkLevel::sub)};
      } else {
        // １−１−８ on its own: chome, block and house, as an address writes them.
        const auto by_default = n.from.values.size() == 3 ? RemarkLevel::chome : RemarkLevel::lot;
        Parser::set_levels_from(n.from, 0, from_later[k].value_or(static_cast<int>(by_default)));
      }
    }
    lot_with_sub = lot_of_sub_number(n);
  }
}

// A position's point: written levels, context above them, 0 or open below.
bool point_of(const Position& p, const RemarkPoint& context, bool last, RemarkPoint& out) {
  if (p.empty() || p.levels.front() < 0 || p.levels.back() >= static_cast<int>(kRemarkLevels)) return false;
  for (std::size_t l = 0; l < kRemarkLevels; ++l) {
    const int level = static_cast<int>(l);
    if (level < p.levels.front()) {
      out[l] = context[l];
    } else if (level <= p.levels.back()) {
      out[l] = p.values[static_cast<std::size_t>(level - p.levels.front())];
    } else {
      out[l] = last ? kRemarkOpen : 0;
    }
  }
  return true;
}

// The levels of a range's end that it leaves unwritten come from its start:
// １−９７〜１１６ ends at 1−116, ５３６３−７〜８ at 5363−8.
Position completed_end(const Numbers& n) {
  Position end = n.to;
  if (!end.empty() && end.levels.front() == kUnresolved) {
    Parser::set_levels_from(end, 0, n.from.levels.back() - static_cast<int>(end.values.size()) + 1);
  }
  return end;
}

std::optional<RemarkRange> range_of(const Numbers& n, RemarkPoint& context) {
  RemarkRange r;
  if (!point_of(n.from, context, false, r.first)) return std::nullopt;
  if (n.written_to) {
    if (!point_of(completed_end(n), r.first, true, r.last)) return std::nullopt;
  } else if (!point_of(n.from, context, true, r.last)) {
    return std::nullopt;
  }
  const auto top = static_cast<std::size_t>(n.from.levels.front());
  if (n.open_up) std::fill(r.last.begin() + static_cast<std::ptrdiff_t>(n.from.levels.back()), r.last.end(), kRemarkOpen);
  if (n.open_down) std::fill(r.first.begin() + static_cast<std::ptrdiff_t>(n.from.levels.back()), r.first.end(), 0);
  if (r.last < r.first) return std::nullopt;
  // A chome (or 地割) written on its own is the context of the lots after it: ４丁目１〜２番・１０〜２７番.
  if (top <= static_cast<std::size_t>(RemarkLevel::chome)) {
    context = {};
    for (std::size_t l = 0; l <= top; ++l) context[l] = r.first[l];
  }
  return r;
}

std::vector<RemarkRange> ranges_of(std::vector<RawItem>& items, bool& read, RemarkPoint context, bool except_list) {
  resolve_levels(items, except_list);
  std::vector<RemarkRange> out;
  for (RawItem& item : items) {
    if (!item.numbers) continue;
    if (auto r = range_of(*item.numbers, context)) {
      out.push_back(*r);
    } else {
      read = false;
    }
  }
  return out;
}

// The lots each 線 (or 条) of lines holds, one range per 線: ５〜８線７９〜１１０番地 is 5線79
// to 5線110, 6線79 to 6線110 …, never 6線5000.
std::vector<RemarkRange> lots_of_each_line(const RemarkRange& lines, const Numbers& line_numbers, Numbers lots,
                                           bool& read) {
  // More 線 than a town has would be a misread.
  constexpr std::uint32_t kMostLines = 100;
  const Position& last = line_numbers.written_to ? line_numbers.to : line_numbers.from;
  const auto level = static_cast<std::size_t>(last.levels.back());
  std::vector<RawItem> one(1);
  one[0].numbers = std::move(lots);
  resolve_levels(one);
  std::vector<RemarkRange> out;
  if (lines.last[level] - lines.first[level] >= kMostLines) {
    read = false;
    return out;
  }
  for (std::uint32_t n = lines.first[level]; n <= lines.last[level]; ++n) {
    RemarkPoint line{};
    line[level] = n;
    const auto r = range_of(*one[0].numbers, line);
    if (!r || r->first[level] != n) {
      read = false;
      return {};
    }
    out.push_back(*r);
  }
  return out;
}

}  // namespace

Remark read_remark(std::string_view text) {
  Remark remark;
  const std::vector<Token> tokens = tokens_of(text);
  Parser parser(tokens, 0, tokens.size());
  std::vector<RawItem> items = parser.list(remark.read);
  // "…を除く" closing the whole list: every number but those.
  if (parser.at(Tok::except)) {
    parser.skip();
    RawItem all;
    all.except = std::move(items);
    items = {std::move(all)};
  }
  if (parser.index() < tokens.size()) remark.read = false;
  resolve_levels(items);
  RemarkPoint context{};
  // Numbers after a koaza's own numbers are that koaza's too: 新田１７−２、３７番地.
  std::string numbered_name;
  for (RawItem& raw : items) {
    if (!raw.name.empty()) numbered_name = raw.numbers ? raw.name : std::string();
    RemarkItem item{raw.name.empty() && raw.numbers ? numbered_name : raw.name, {}, {}, raw.piece + 1};
    remark.pieces = std::max(remark.pieces, item.piece);
    if (raw.numbers) {
      if (const auto r = range_of(*raw.numbers, context)) {
        item.ranges.push_back(*r);
        // 第２地割「７０〜１３６」〜第４地割「３〜１１」: the bounds within their 地割.
        const auto refined = [&](std::optional<Numbers>& inner, const RemarkPoint& bound) -> std::optional<RemarkRange> {
          if (!inner) return std::nullopt;
          std::vector<RawItem> one(1);
          one[0].numbers = std::move(inner);
          resolve_levels(one);
          // Only the 地割 itself is the context: the levels below it are the refinement's.
          RemarkPoint within{};
          within[0] = bound[0];
          const auto bound_range = range_of(*one[0].numbers, within);
          if (!bound_range) remark.read = false;
          return bound_range;
        };
        if (const auto f = refined(raw.first_refined, r->first)) item.ranges.back().first = f->first;
        if (const auto l = refined(raw.last_refined, r->last)) item.ranges.back().last = l->last;
        if (raw.lots_of_each_line) item.ranges = lots_of_each_line(*r, *raw.numbers, *raw.lots_of_each_line, remark.read);
      } else {
        remark.read = false;
      }
    }
    if (!raw.only.empty()) item.ranges = ranges_of(raw.only, remark.read, context, false);
    // Exceptions are read within the item's own chome or 地割.
    RemarkPoint except_context = item.ranges.empty() ? context : item.ranges.front().first;
    for (std::size_t l = 0; l < kRemarkLevels; ++l) {
      const bool in_first = raw.except_at_first && static_cast<int>(l) <= raw.numbers->from.levels.back();
      if (!item.ranges.empty() && !in_first && item.ranges.front().first[l] != item.ranges.front().last[l]) {
        except_context[l] = 0;
      }
    }
    item.except = ranges_of(raw.except, remark.read, except_context, true);
    // A named item may only carry exceptions: 今熊「２１３〜２３４を除く」.
    for (const RawItem& e : raw.except) {
      if (!e.name.empty()) remark.read = false;
    }
    remark.items.push_back(std::move(item));
  }
  for (const RemarkItem& item : remark.items) {
    for (const RemarkRange& r : item.ranges) {
      remark.counts_chiwari |= r.first[static_cast<std::size_t>(RemarkLevel::chiwari)] != 0;
      remark.counts_chome |= r.first[static_cast<std::size_t>(RemarkLevel::chome)] != 0;
      remark.counts_jo |= r.first[static_cast<std::size_t>(RemarkLevel::jo)] != 0;
      remark.counts_line |= r.first[static_cast<std::size_t>(RemarkLevel::line)] != 0;
    }
  }
  return remark;
}

void read_row_remarks(const BaseRows& base_rows, AddressIndex::Parts& parts) {
  // Rows split from one remark share its text: each text is read once.
  std::unordered_map<std::string_view, std::uint32_t> read;
  for (std::size_t i = 0; i < base_rows.size(); ++i) {
    const std::string_view text = base_rows[i].remark;
    if (text.empty()) continue;
    auto [it, inserted] = read.try_emplace(text, static_cast<std::uint32_t>(parts.remarks.size() + 1));
    if (inserted) parts.remarks.push_back(read_remark(text));
    parts.rows[i].remark = it->second;
    // A row split from the remark's list covers only its own piece of it, where the grammar
    // counts as many pieces as the split made rows; otherwise the whole remark stays the row's.
    const BaseRow& row = base_rows[i];
    if (row.list_items != 0 && parts.remarks[it->second - 1].pieces == row.list_items) {
      parts.rows[i].remark_piece = row.list_item;
    }
  }
}

}  // namespace tavoru::engine
