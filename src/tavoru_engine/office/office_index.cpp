/*
 * Builds the read-only structures that office lookups use over the office rows: a first-character
 * bit and a written-name hash per row for cheap name prefiltering, row ids grouped by postal code,
 * and two municipality indexes. GroupIndex lays all row ids of one key next to each other in one
 * vector, so a find returns a span without copying. MunicipalityIndex normalises each distinct
 * name once into its own arena and notes which characters end a name, so that a longest-prefix
 * search probes only a few prefixes. OfficeIndex::municipality_of asks the
 * prefecture-and-municipality index first, then the municipality index, then falls back to every
 * row.
 */
#include "tavoru_engine/office/office_index.h"

#include <algorithm>
#include <numeric>

#include "tavoru_engine/distinct_values.h"
#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

std::uint64_t first_character_bit(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t i = 0;
  // The low six bits of the first code point pick the bit, so code points 65 and 129 both give bit
  // 1.
  return std::uint64_t{1} << (utf8::next(text, i) & 63);
}

std::uint32_t written_name_hash(std::string_view normalized_name) {
  // Truncated to 32 bits, so different names can share a hash; may_match then only lets the row
  // through to the full name comparison.
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(normalized_name));
}

void GroupIndex::build(const std::vector<std::string_view>& keys) {
  groups_.clear();
  groups_.reserve(keys.size());
  for (const std::string_view key : keys) {
    // First pass: count the rows per key, inserting each key on first sight.
    if (!key.empty()) ++groups_[key].count;
  }
  // Turn the counts into start offsets and reset each count, which the second pass reuses as a
  // fill cursor: keys a, b, a give a count of 2 for a and 1 for b, and offsets a=0, b=2 if a is
  // visited first.
  std::uint32_t offset = 0;
  for (auto& [key, group] : groups_) {
    group.offset = offset;
    offset += group.count;
    group.count = 0;
  }
  ids_.resize(offset);
  for (std::uint32_t r = 0; r < keys.size(); ++r) {
    if (keys[r].empty()) continue;
    // Every non-empty key was inserted by the first pass, so the find cannot miss; r ascends, so
    // each group stays in row order.
    Group& group = groups_.find(keys[r])->second;
    ids_[group.offset + group.count++] = r;
  }
}

OfficeRowSpan GroupIndex::find(std::string_view key) const {
  const auto it = groups_.find(key);
  if (it == groups_.end()) return {};
  return OfficeRowSpan(ids_.data() + it->second.offset, it->second.count);
}

OfficeIndex::OfficeIndex(TextArena arena, std::vector<OfficeRow> rows, std::vector<OfficeKeys> keys,
                         std::vector<std::string_view> key_names)
    : arena_(std::move(arena)),
      rows_(std::move(rows)),
      all_ids_(rows_.size()),
      keys_(std::move(keys)),
      key_names_(std::move(key_names)) {
  std::iota(all_ids_.begin(), all_ids_.end(), 0u);
  name_filters_.reserve(keys_.size());
  // keys_ is either empty or has one entry per row; with none, no name filters are built.
  for (std::size_t r = 0; r < keys_.size(); ++r) {
    name_filters_.push_back({keys_[r].first_characters, written_name_hash(rows_[r].office_name)});
  }
  std::vector<std::string_view> zipcodes;
  zipcodes.reserve(rows_.size());
  for (const OfficeRow& row : rows_) zipcodes.push_back(row.zipcode);
  by_zipcode_.build(zipcodes);
  pref_city_names_ = distinct_values(rows_, &OfficeRow::pref_city);
  city_names_ = distinct_values(rows_, &OfficeRow::city);
  // Municipality names take the form of the office addresses, so that the
  // narrowing compares like with like (a raw name with 町 or の would never
  // begin a normalised address).
  by_pref_city_.build(rows_, &OfficeRow::pref_city, normalize_office_address);
  by_city_.build(rows_, &OfficeRow::city, normalize_office_address);
}

MunicipalityRows OfficeIndex::municipality_of(std::string_view normalized_address) const {
  if (const MunicipalityRows m = by_pref_city_.longest_prefix_rows(normalized_address); !m.rows.empty()) return m;
  if (const MunicipalityRows m = by_city_.longest_prefix_rows(normalized_address); !m.rows.empty()) return m;
  return {all_ids_, 0};
}

namespace {

char32_t last_character(std::string_view text) {
  char32_t last = 0;
  for (std::size_t i = 0; i < text.size();) last = utf8::next(text, i);
  return last;
}

}  // namespace

void MunicipalityIndex::build(const std::vector<OfficeRow>& rows, std::string_view OfficeRow::*column,
                              const Normalise& normalise) {
  names_ = TextArena(1 << 16);
  max_length_ = 0;
  // One flag per Basic Multilingual Plane code point; larger code points are not recorded, and
  // may_end_name accepts them.
  name_ends_.assign(0x10000, false);
  std::unordered_map<std::string_view, std::string_view> normalised;
  std::vector<std::string_view> keys;
  keys.reserve(rows.size());
  for (const OfficeRow& row : rows) {
    const std::string_view name = row.*column;
    auto it = normalised.find(name);
    if (it == normalised.end()) {
      const std::string_view key = names_.store(normalise(name));
      max_length_ = std::max(max_length_, utf8::length(key));
      if (const char32_t last = last_character(key); last < name_ends_.size()) name_ends_[last] = true;
      it = normalised.emplace(name, key).first;
    }
    keys.push_back(it->second);
  }
  rows_.build(keys);
}

MunicipalityRows MunicipalityIndex::longest_prefix_rows(std::string_view text) const {
  // Only prefixes ending in a character some name ends in are looked up: a
  // few of the up to max_length_ prefixes, the longest found kept.
  MunicipalityRows found;
  std::size_t i = 0;
  // length counts code points and stops at max_length_, since no stored name is longer; after
  // next, i is the byte end of the character just read, so each later hit overwrites found and the
  // longest prefix wins.
  for (std::size_t length = 0; i < text.size() && length < max_length_; ++length) {
    if (!may_end_name(utf8::next(text, i))) continue;
    if (const OfficeRowSpan rows = rows_.find(text.substr(0, i)); !rows.empty()) found = {rows, i};
  }
  return found;
}

bool MunicipalityIndex::may_end_name(char32_t cp) const { return cp >= name_ends_.size() || name_ends_[cp]; }

}  // namespace tavoru::engine
