#include "tavoru_engine/office/office_index.h"

#include <algorithm>
#include <numeric>

#include "tavoru_engine/distinct_values.h"
#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

std::uint64_t append_char_set(std::string_view text, std::vector<char32_t>& out) {
  const std::size_t begin = out.size();
  for (std::size_t i = 0; i < text.size();) out.push_back(utf8::next(text, i));
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end()), out.end());
  std::uint64_t summary = 0;
  for (std::size_t i = begin; i < out.size(); ++i) summary |= std::uint64_t{1} << (out[i] & 63);
  return summary;
}

CharSet::CharSet(std::string_view text) { summary_ = append_char_set(text, chars_); }

bool is_subset(const CharSetView& parts, const CharSetView& whole) {
  if ((parts.summary & ~whole.summary) != 0 || parts.chars.size() > whole.chars.size()) return false;
  return std::includes(whole.chars.begin(), whole.chars.end(), parts.chars.begin(), parts.chars.end());
}

void GroupIndex::build(const std::vector<std::string_view>& keys) {
  groups_.clear();
  groups_.reserve(keys.size());
  for (const std::string_view key : keys) {
    if (!key.empty()) ++groups_[key].count;
  }
  std::uint32_t offset = 0;
  for (auto& [key, group] : groups_) {
    group.offset = offset;
    offset += group.count;
    group.count = 0;
  }
  ids_.resize(offset);
  for (std::uint32_t r = 0; r < keys.size(); ++r) {
    if (keys[r].empty()) continue;
    Group& group = groups_.find(keys[r])->second;
    ids_[group.offset + group.count++] = r;
  }
}

OfficeRowSpan GroupIndex::find(std::string_view key) const {
  const auto it = groups_.find(key);
  if (it == groups_.end()) return {};
  return OfficeRowSpan(ids_.data() + it->second.offset, it->second.count);
}

OfficeIndex::SetRef OfficeIndex::add_set(std::string_view text) {
  SetRef ref;
  ref.begin = static_cast<std::uint32_t>(chars_.size());
  ref.summary = append_char_set(text, chars_);
  ref.size = static_cast<std::uint32_t>(chars_.size() - ref.begin);
  return ref;
}

OfficeIndex::OfficeIndex(TextArena arena, std::vector<OfficeRow> rows)
    : arena_(std::move(arena)), rows_(std::move(rows)), all_ids_(rows_.size()) {
  std::iota(all_ids_.begin(), all_ids_.end(), 0u);
  name_sets_.reserve(rows_.size());
  address_sets_.reserve(rows_.size());
  std::vector<std::string_view> zipcodes;
  zipcodes.reserve(rows_.size());
  std::size_t bytes = 0;
  for (const OfficeRow& row : rows_) bytes += row.office_name.size() + row.address.size();
  chars_.reserve(bytes / 2);  // mostly three-byte characters, some repeated
  for (const OfficeRow& row : rows_) {
    name_sets_.push_back(add_set(row.office_name));
    address_sets_.push_back(add_set(row.address));
    zipcodes.push_back(row.zipcode);
  }
  chars_.shrink_to_fit();
  by_zipcode_.build(zipcodes);
  pref_city_names_ = distinct_values(rows_, &OfficeRow::pref_city);
  city_names_ = distinct_values(rows_, &OfficeRow::city);
  // Municipality names take the form of the office addresses, so that the
  // narrowing compares like with like (a raw name with 町 or の would never
  // begin a normalised address).
  by_pref_city_.build(rows_, &OfficeRow::pref_city, normalize_office_address);
  by_city_.build(rows_, &OfficeRow::city, normalize_office_address);
}

OfficeRowSpan OfficeIndex::rows_of_municipality(std::string_view normalized_address) const {
  if (const OfficeRowSpan rows = by_pref_city_.longest_prefix_rows(normalized_address); !rows.empty()) return rows;
  if (const OfficeRowSpan rows = by_city_.longest_prefix_rows(normalized_address); !rows.empty()) return rows;
  return all_ids_;
}

void MunicipalityIndex::build(const std::vector<OfficeRow>& rows, std::string_view OfficeRow::*column,
                              const Normalise& normalise) {
  names_ = TextArena(1 << 16);
  max_length_ = 0;
  std::unordered_map<std::string_view, std::string_view> normalised;
  std::vector<std::string_view> keys;
  keys.reserve(rows.size());
  for (const OfficeRow& row : rows) {
    const std::string_view name = row.*column;
    auto it = normalised.find(name);
    if (it == normalised.end()) {
      const std::string_view key = names_.store(normalise(name));
      max_length_ = std::max(max_length_, utf8::length(key));
      it = normalised.emplace(name, key).first;
    }
    keys.push_back(it->second);
  }
  rows_.build(keys);
}

OfficeRowSpan MunicipalityIndex::longest_prefix_rows(std::string_view text) const {
  // Byte ends of the first 1..max_length_ code points, tried longest first.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size() && ends.size() < max_length_;) {
    utf8::next(text, i);
    ends.push_back(i);
  }
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    const OfficeRowSpan rows = rows_.find(text.substr(0, *end));
    if (!rows.empty()) return rows;
  }
  return {};
}

}  // namespace tavoru::engine
