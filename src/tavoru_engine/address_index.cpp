/*
 * Each KeyIndex here maps one text column to the ids of the rows holding each value, stored
 * contiguously per key in table order. build makes two passes: it numbers each key and counts its
 * rows, then places the row ids at each key's offset. find hashes the text, probes the
 * open-addressing slots and returns a view into ids_. Keys point at the texts the rows view, so
 * those texts must stay alive as long as the index.
 */
#include "tavoru_engine/address_index.h"

#include <algorithm>

namespace tavoru::engine {

namespace {

std::uint32_t hash_of(std::string_view key) {
  const std::size_t h = std::hash<std::string_view>{}(key);
  // Folds the size_t hash into the 32 bits a slot keeps by xoring its upper half into its lower.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::size_t KeyIndex::slot_of(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Linear probing stops at the key's slot or at the first empty one (key 0; a used slot holds the
  // key number plus one), and an empty slot is always found because build keeps the table at most
  // half full.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot slot = slots_[i];
    if (slot.key == 0) return i;
    if (slot.hash == hash) {
      const Key& k = keys_[slot.key - 1];
      if (std::string_view(k.text, k.size) == key) return i;
    }
  }
}

void KeyIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  // Doubles the table, or starts it at 16, and reinserts each used slot by its stored hash alone:
  // keys are distinct, so no text needs comparing again.
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot slot : old) {
    if (slot.key == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].key != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void KeyIndex::build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column) {
  slots_.clear();
  keys_.clear();
  grow();
  // First pass: the key of every row, and the number of rows of each key.
  // Rows of one key mostly follow one another, so a row with the key of the
  // row before it is neither hashed nor probed.
  std::vector<std::uint32_t> key_of_row(rows.size());
  std::string_view previous;
  std::uint32_t previous_key = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view key = rows[r].*column;
    if (r == 0 || key != previous) {
      const std::uint32_t hash = hash_of(key);
      std::size_t i = slot_of(key, hash);
      if (slots_[i].key == 0) {
        // With 16 slots, adding a ninth key gives 18 > 16, so the table grows to 32 first and the
        // slot is looked up again in the new layout.
        if (2 * (keys_.size() + 1) > slots_.size()) {  // at most half full
          grow();
          i = slot_of(key, hash);
        }
        keys_.push_back(Key{key.data(), static_cast<std::uint32_t>(key.size()), 0, 0});
        slots_[i] = Slot{static_cast<std::uint32_t>(keys_.size()), hash};
      }
      previous = key;
      previous_key = slots_[i].key - 1;
    }
    ++keys_[previous_key].count;
    key_of_row[r] = previous_key;
  }
  // Turns counts into start offsets in key order: counts 3, 1, 2 give offsets 0, 3, 4 and 6 ids in
  // all; count is reset to serve as the fill cursor of the second pass.
  std::uint32_t offset = 0;
  for (Key& key : keys_) {
    key.offset = offset;
    offset += key.count;
    key.count = 0;
  }
  // Second pass: the row ids, in table order within each key.
  ids_.resize(offset);
  for (std::uint32_t r = 0; r < rows.size(); ++r) {
    Key& key = keys_[key_of_row[r]];
    ids_[key.offset + key.count++] = r;
  }
  keys_.shrink_to_fit();
}

RowSpan KeyIndex::find(std::string_view key) const {
  // An index never built has no slots to probe and finds nothing, as an absent key does.
  if (slots_.empty()) return {};
  const Slot slot = slots_[slot_of(key, hash_of(key))];
  if (slot.key == 0) return {};
  const Key& k = keys_[slot.key - 1];
  return RowSpan(ids_.data() + k.offset, k.count);
}

AddressIndex::AddressIndex(Parts parts) : parts_(std::move(parts)) {
  by_place_.build(parts_.rows, &AddressRow::place_no_aza);
  by_place_without_pref_.build(parts_.rows, &AddressRow::place_without_pref_no_aza);
  by_pref_city_.build(parts_.rows, &AddressRow::pref_city);
  by_city_.build(parts_.rows, &AddressRow::city);
  // These are byte lengths, not code points.
  for (const std::string& name : parts_.pref_city_names) {
    longest_municipality_name_ = std::max(longest_municipality_name_, name.size());
  }
  for (const auto& [name, full] : parts_.county_less_names) {
    longest_county_less_name_ = std::max(longest_county_less_name_, name.size());
  }
}

// The pointer points into the index's own map; nullptr means the county-less name is not listed.
const std::string* AddressIndex::full_municipality_name(std::string_view county_less) const {
  const auto it = parts_.county_less_names.find(county_less);
  return it == parts_.county_less_names.end() ? nullptr : &it->second;
}

}  // namespace tavoru::engine
