// Address → postal code: a municipality named otherwise than the records name
// it. Lists keep the names of before a merger (香取郡小見川町, part of 香取市
// since 2006). Each is read as the municipalities it stands for now, and the
// town written after it is looked for in each of them.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The longest name that begins text and that names(prefix) knows, with its length in
// bytes; names(prefix) is tried for each prefix of up to max_bytes.
template <typename Names>
std::pair<const std::vector<std::string_view>*, std::size_t> longest_name(std::string_view text, std::size_t max_bytes,
                                                                          Names names) {
  std::pair<const std::vector<std::string_view>*, std::size_t> out{nullptr, 0};
  for (std::size_t end = 0; end < text.size();) {
    utf8::next(text, end);
    if (end > max_bytes) break;
    if (const auto* found = names(text.substr(0, end))) out = {found, end};
  }
  return out;
}

// Only the names in the prefecture the text is written with, when it is.
std::vector<std::string_view> in_prefecture(const std::vector<std::string_view>& names, std::string_view pref) {
  std::vector<std::string_view> out;
  for (const std::string_view name : names) {
    if (name.starts_with(pref)) out.push_back(name);
  }
  return out;
}

void add_rows(RowIds& to, const RowIds& rows) { to.insert(to.end(), rows.begin(), rows.end()); }

RowIds in_table_order(RowIds rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

constexpr std::size_t kLongestOtherName = 40;  // bytes: 郡 and a former town's name

}  // namespace

RowIds AddressLookup::listed_town_answer(std::string_view text) const {
  const Result r = run_steps(read_one(text, ReadDepth::for_steps));
  if (r.outcome == Outcome::not_found || r.step == AddressStep::municipality_catch_all ||
      r.step == AddressStep::block_number_after_municipality || r.step == AddressStep::kyoto_ward_street) {
    return {};
  }
  return r.rows();
}

std::optional<AddressLookupResult> AddressLookup::by_former_municipality(const ParsedAddress& parsed) const {
  const std::string_view text = parsed.text;
  const std::string_view pref = text.substr(0, index_.pref_name_length(text));
  const std::string_view body = text.substr(pref.size());
  // A name of one character is no municipality's: 町 is what is left of 小郡町 with a county cut off.
  const auto [names, length] = longest_name(body, kLongestOtherName, [&](std::string_view name) {
    return utf8::length(name) > 1 ? index_.municipalities_of_former_name(name) : nullptr;
  });
  // A name a municipality still has is that municipality's, even where it does not list the town.
  if (names == nullptr || index_.full_municipality_names(body.substr(0, length)) != nullptr) return std::nullopt;
  // The former town's name, without its county, is often a town of the new municipality now:
  // 小見川町 became 香取市小見川.
  std::string_view former = body.substr(0, length);
  if (const std::size_t county = former.find("郡"); county != std::string_view::npos && county > 0) {
    const std::string_view town = former.substr(county + std::string_view("郡").size());
    if (utf8::length(town) > 1) former = town;  // 小郡町 is a town, not the county 小
  }
  std::string_view former_stem = former;
  for (const std::string_view suffix : {"町", "村"}) {
    if (former_stem.ends_with(suffix) && former_stem.size() > suffix.size()) former_stem.remove_suffix(suffix.size());
  }
  const std::string_view rest = body.substr(length);
  const bool numbers_follow = rest.empty() || (rest.front() >= '0' && rest.front() <= '9');
  RowIds rows;
  for (const std::string_view name : in_prefecture(*names, pref)) {
    // The former name kept as part of a town (富山市八尾町西町) is closer than the town alone (富山市西町).
    for (const std::string_view before : {former, former_stem, std::string_view()}) {
      const RowIds found = listed_town_answer(std::string(name) + std::string(before) + std::string(rest));
      // The former name taken as a town reads the text after it only where numbers follow
      // or the town is longer: 朝日霞台 is no address of the town 朝日.
      const bool reads_rest = before.empty() || numbers_follow ||
                              std::all_of(found.begin(), found.end(), [&](std::uint32_t id) {
                                return index_[id].town_area_no_aza.size() > before.size();
                              });
      if (found.empty() || !reads_rest) continue;
      add_rows(rows, found);
      break;
    }
  }
  if (rows.empty()) return std::nullopt;
  rows = in_table_order(std::move(rows));
  Result result = decide(rows, AddressStep::former_municipality, rows);
  result.notes.insert(result.notes.begin(),
                      {NoteKind::former_municipality, result.row ? RowIds{*result.row} : RowIds{}});
  return result;
}

}  // namespace tavoru::engine
