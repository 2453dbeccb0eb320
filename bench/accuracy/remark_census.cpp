// Over every town of the real snapshot whose rows carry remarks with numbers,
// writes numbers inside, at the ends of and just outside each remark range and
// compares the lookup's answer with the one the remark ranges alone give. Prints
// a summary (answers by the step that gave them, remarks not read and their
// shapes) and writes every disagreement to a file.
//
// Usage: remark_census DISAGREEMENTS.tsv
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_remark.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/datasets.h"

namespace {

using tavoru::engine::AddressIndex;
using tavoru::engine::AddressRow;
using tavoru::engine::kRemarkLevels;
using tavoru::engine::kRemarkOpen;
using tavoru::engine::Remark;
using tavoru::engine::RemarkCover;
using tavoru::engine::RemarkLevel;
using tavoru::engine::RemarkPoint;
using tavoru::engine::RemarkRange;

// A point as an address writes it: 第N地割, N条 or N線, N丁目, then the lot and its sub-number.
std::string written_text(const RemarkPoint& p) {
  std::string out;
  const auto at = [&](RemarkLevel level) { return p[static_cast<std::size_t>(level)]; };
  const auto add = [&](std::string_view before, RemarkLevel level, std::string_view after) {
    const std::uint32_t n = at(level);
    if (n != 0 && n != kRemarkOpen) out.append(before).append(std::to_string(n)).append(after);
  };
  add("第", RemarkLevel::chiwari, "地割");
  add("", RemarkLevel::jo, "条");
  add("", RemarkLevel::line, "線");
  add("", RemarkLevel::chome, "丁目");
  if (at(RemarkLevel::lot) == 0 || at(RemarkLevel::lot) == kRemarkOpen) return out;
  add("", RemarkLevel::lot, at(RemarkLevel::chiwari) != 0 ? "番地" : "");
  add("-", RemarkLevel::sub, "");
  return out;
}

// The narrowest level a point writes.
std::size_t narrowest(const RemarkPoint& p) {
  std::size_t n = kRemarkLevels;
  for (std::size_t l = 0; l < kRemarkLevels; ++l) {
    if (p[l] != 0 && p[l] != kRemarkOpen) n = l;
  }
  return n;
}

// The answer the remarks alone give for what text writes: "?" where they do not decide.
std::string by_remarks(const AddressIndex& index, const std::vector<std::uint32_t>& rows, std::string_view name,
                       const RemarkPoint& p) {
  const RemarkRange written = tavoru::engine::written_numbers(p);
  std::set<std::string_view> codes;
  bool whole = false;
  bool unread = false;
  bool named = false;
  std::vector<std::uint32_t> rest;       // the koaza's own row
  std::vector<std::uint32_t> town_rest;  // the town's row without a koaza
  for (const std::uint32_t id : rows) {
    const AddressRow& row = index[id];
    const Remark* remark = index.remark(row);
    if (!remark) {
      if (row.koaza_no_aza == name) {
        rest.push_back(id);
      } else if (row.koaza_no_aza.empty()) {
        town_rest.push_back(id);
      } else {
        named = true;
      }
      continue;
    }
    const RemarkCover cover = tavoru::engine::covers(*remark, name, written);
    // A remark not wholly read decides nothing: its items are only what was understood.
    if (!remark->read) {
      unread = true;
      continue;
    }
    if (cover != RemarkCover::none) codes.insert(row.zipcode);
    whole |= cover == RemarkCover::whole;
  }
  if (whole) return codes.size() == 1 ? std::string(*codes.begin()) : "***";
  if (!codes.empty()) return "? part";
  if (unread) return "? unread";
  if (rest.empty()) rest = town_rest;
  if (rest.size() == 1) return std::string(index[rest.front()].zipcode);
  if (named) return "? named";
  return rest.empty() ? "? no rest row" : "? rest rows";
  return std::string(index[rest.front()].zipcode);
}

// The shape of a text: digits as 0, so that texts of one form count together.
std::string shape(std::string_view text) {
  std::string out;
  bool digits = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool ascii_digit = c >= '0' && c <= '9';
    const bool wide_digit = text.substr(i).size() >= 3 && c == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBC &&
                            static_cast<unsigned char>(text[i + 2]) >= 0x90 && static_cast<unsigned char>(text[i + 2]) <= 0x99;
    if (ascii_digit || wide_digit) {
      if (!digits) out += '0';
      digits = true;
      i += ascii_digit ? 1 : 3;
      continue;
    }
    digits = false;
    out += text[i++];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: remark_census DISAGREEMENTS.tsv\n";
    return 2;
  }
  tavoru::engine::DatasetAcquirer postal(tavoru::engine::postal_dataset(), {}, {});
  auto lines = postal.read_data(benchsupport::postal_csv_path());
  if (!lines) return 1;
  const auto index = tavoru::engine::build_address_index(std::move(*lines));
  const tavoru::engine::AddressLookup lookup(*index);

  // The towns: rows of one prefecture, municipality and town area.
  std::map<std::string, std::vector<std::uint32_t>> towns;
  for (std::uint32_t id = 0; id < index->size(); ++id) {
    const AddressRow& row = (*index)[id];
    towns[std::string(row.pref) + "|" + std::string(row.city) + "|" + std::string(row.town_area)].push_back(id);
  }
  std::ofstream out(argv[1]);
  out << "address\tlookup\tremarks\tstep\n";
  std::map<std::string, std::map<std::string, int>> by_step;  // step → agree/differ/undecided → count
  std::map<std::string, int> unread_shapes;
  std::vector<std::string> unread_texts;  // town and remark of each remark not read
  int ranged_towns = 0;
  int unread_remarks = 0;
  std::set<std::uint32_t> seen_remarks;
  for (const auto& [key, rows] : towns) {
    bool ranged = false;
    for (const std::uint32_t id : rows) {
      const AddressRow& row = (*index)[id];
      const Remark* remark = index->remark(row);
      if (!remark) continue;
      ranged = true;
      if (!remark->read && seen_remarks.insert(row.remark).second) {
        ++unread_remarks;
        ++unread_shapes[shape(row.koaza)];
        unread_texts.push_back(std::string(row.city) + std::string(row.town_area) + "\t" + std::string(row.koaza));
      }
    }
    // Floors of a building are no numbers of the town.
    const bool floors = std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
      return (*index)[id].koaza.find("階") != std::string_view::npos;
    });
    if (!ranged || floors) continue;
    ++ranged_towns;
    const AddressRow& first = (*index)[rows.front()];
    const std::string town = std::string(first.pref) + std::string(first.city) + std::string(first.town_area_no_aza);
    // name \t numbers as written → the point they write
    std::map<std::string, RemarkPoint> written;
    for (const std::uint32_t id : rows) {
      const Remark* remark = index->remark((*index)[id]);
      if (!remark) continue;
      for (const auto& item : remark->items) {
        std::vector<RemarkRange> bounds = item.ranges;
        bounds.insert(bounds.end(), item.except.begin(), item.except.end());
        for (const RemarkRange& r : bounds) {
          for (RemarkPoint p : {r.first, r.last}) {
            const std::size_t l = narrowest(p);
            if (l == kRemarkLevels) continue;
            RemarkPoint below = p;
            if (below[l] > 1) --below[l];
            RemarkPoint above = p;
            ++above[l];
            for (RemarkPoint w : {p, below, above}) {
              // Levels a range leaves open are not written.
              for (std::uint32_t& n : w) n = n == kRemarkOpen ? 0 : n;
              written.emplace(item.name + "\t" + written_text(w), w);
            }
          }
        }
      }
    }
    for (const auto& [named_numbers, p] : written) {
      const std::string name = named_numbers.substr(0, named_numbers.find('\t'));
      const std::string numbers = named_numbers.substr(name.size() + 1);
      if (numbers.empty()) continue;
      const std::string expected = by_remarks(*index, rows, name, p);
      const std::string address = town + name + numbers;
      const auto result = lookup.find(address);
      const std::string answer = result.outcome == tavoru::engine::Outcome::not_found ? "---"
                                 : result.outcome == tavoru::engine::Outcome::several ? "***"
                                                                                      : result.code;
      const std::string step(tavoru::engine::address_step_name(result.step));
      const std::string verdict = expected.starts_with("?") ? "undecided" : expected == answer ? "agree" : "differ";
      ++by_step[step][verdict];
      if (verdict != "agree") out << address << '\t' << answer << '\t' << expected << '\t' << step << '\n';
    }
  }
  std::cout << "towns with numbered remarks: " << ranged_towns << "\n";
  std::cout << "step\tagree\tdiffer\tundecided by the remarks\n";
  for (const auto& [step, counts] : by_step) {
    const auto get = [&](const char* k) { const auto it = counts.find(k); return it == counts.end() ? 0 : it->second; };
    std::cout << step << '\t' << get("agree") << '\t' << get("differ") << '\t' << get("undecided") << '\n';
  }
  std::cout << "remarks not read: " << unread_remarks << "\n";
  std::vector<std::pair<int, std::string>> shapes;
  for (const auto& [s, n] : unread_shapes) shapes.emplace_back(n, s);
  std::sort(shapes.rbegin(), shapes.rend());
  for (const auto& [n, s] : shapes) std::cout << n << '\t' << s << '\n';
  std::cout << "the remarks not read:\n";
  for (const std::string& t : unread_texts) std::cout << t << '\n';
}
