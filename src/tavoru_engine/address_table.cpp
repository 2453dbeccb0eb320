/*
 * AddressTable's indexes use a KeyIndex that keeps only row numbers: a slot records the first row
 * with its key, and a probe compares texts through a pointer to the rows and the indexed column.
 * build sizes the slots once, counts rows per slot, then lays the row ids out contiguously per
 * slot, and find returns that run.
 */
#include "tavoru_engine/address_table.h"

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
    // Stops at an empty slot or at the slot whose first row holds the key; an empty slot is always
    // reachable since keys never fill half the table.
    if (slot.first == 0 || (slot.hash == hash && (*rows_)[slot.first - 1].*column_ == key)) return i;
  }
}

void KeyIndex::build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column) {
  rows_ = &rows;
  column_ = column;
  // Ten rows need 20 slots, so capacity goes 16 → 32; keys never outnumber rows, so the table
  // needs no growing.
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
  // Offsets run over every slot in slot order, each empty slot adding 0.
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

AddressTable::AddressTable(TextArena arena, std::vector<AddressRow> rows)
    : arena_(std::move(arena)), rows_(std::move(rows)) {
  // The indexes keep a pointer to rows_, so they are built on the member after the move.
  by_to_koaza_.build(rows_, &AddressRow::ToKoaza_N);
  by_to_koaza_without_pref_.build(rows_, &AddressRow::ToKoazaWithoutPref_N);
  by_pref_city_.build(rows_, &AddressRow::PrefCity);
  by_city_.build(rows_, &AddressRow::City);
}

}  // namespace tavoru::engine
