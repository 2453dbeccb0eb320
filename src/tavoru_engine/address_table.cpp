#include "tavoru_engine/address_table.h"

namespace tavoru {

void KeyIndex::build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column) {
  // Two passes: count per key, then place the row ids; one flat array instead
  // of a vector per key.
  ranges_.reserve(rows.size() / 2);
  for (const AddressRow& row : rows) ++ranges_[row.*column].second;
  std::uint32_t offset = 0;
  for (auto& [key, range] : ranges_) {
    range.first = offset;
    offset += range.second;
    range.second = 0;
  }
  ids_.resize(offset);
  for (std::uint32_t i = 0; i < rows.size(); ++i) {
    auto& range = ranges_[rows[i].*column];
    ids_[range.first + range.second++] = i;
  }
}

RowSpan KeyIndex::find(std::string_view key) const {
  const auto it = ranges_.find(key);
  if (it == ranges_.end()) return {};
  return RowSpan(ids_.data() + it->second.first, it->second.second);
}

AddressTable::AddressTable(TextArena arena, std::vector<AddressRow> rows)
    : arena_(std::move(arena)), rows_(std::move(rows)) {
  by_to_koaza_.build(rows_, &AddressRow::ToKoaza_N);
  by_to_koaza_without_pref_.build(rows_, &AddressRow::ToKoazaWithoutPref_N);
  by_pref_city_.build(rows_, &AddressRow::PrefCity);
  by_city_.build(rows_, &AddressRow::City);
}

}  // namespace tavoru
