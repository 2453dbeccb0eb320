#include "tavoru_engine/address_index.h"

#include <algorithm>

namespace tavoru::engine {

namespace {

std::uint32_t hash_of(std::string_view key) {
  const std::size_t h = std::hash<std::string_view>{}(key);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::size_t KeyIndex::slot_of(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.first == 0 || (slot.hash == hash && (*rows_)[slot.first - 1].*column_ == key)) return i;
  }
}

void KeyIndex::build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column) {
  rows_ = &rows;
  column_ = column;
  std::size_t capacity = 16;
  while (capacity < rows.size() * 2) capacity *= 2;  // at most half full
  slots_.assign(capacity, Slot{});
  // First pass: a slot per key and the number of its rows.
  std::vector<std::uint32_t> slot_of_row(rows.size());
  for (std::uint32_t r = 0; r < rows.size(); ++r) {
    const std::string_view key = rows[r].*column;
    const std::uint32_t hash = hash_of(key);
    const std::size_t i = slot_of(key, hash);
    Slot& slot = slots_[i];
    if (slot.first == 0) slot = Slot{r + 1, hash, 0, 0};
    ++slot.count;
    slot_of_row[r] = static_cast<std::uint32_t>(i);
  }
  std::uint32_t offset = 0;
  for (Slot& slot : slots_) {
    slot.offset = offset;
    offset += slot.count;
    slot.count = 0;
  }
  // Second pass: the row ids, in table order within each key.
  ids_.resize(offset);
  for (std::uint32_t r = 0; r < rows.size(); ++r) {
    Slot& slot = slots_[slot_of_row[r]];
    ids_[slot.offset + slot.count++] = r;
  }
}

RowSpan KeyIndex::find(std::string_view key) const {
  if (slots_.empty()) return {};
  const Slot& slot = slots_[slot_of(key, hash_of(key))];
  if (slot.first == 0) return {};
  return RowSpan(ids_.data() + slot.offset, slot.count);
}

AddressIndex::AddressIndex(Parts parts) : parts_(std::move(parts)) {
  by_place_.build(parts_.rows, &AddressRow::place_no_aza);
  by_place_without_pref_.build(parts_.rows, &AddressRow::place_without_pref_no_aza);
  by_pref_city_.build(parts_.rows, &AddressRow::pref_city);
  by_city_.build(parts_.rows, &AddressRow::city);
  for (const std::string& name : parts_.pref_city_names) {
    longest_municipality_name_ = std::max(longest_municipality_name_, name.size());
  }
  for (const auto& [name, full_names] : parts_.short_municipality_names) {
    longest_short_municipality_name_ = std::max(longest_short_municipality_name_, name.size());
  }
}

const std::vector<std::string>* AddressIndex::full_municipality_names(std::string_view short_name) const {
  const auto it = parts_.short_municipality_names.find(short_name);
  return it == parts_.short_municipality_names.end() ? nullptr : &it->second;
}

}  // namespace tavoru::engine
