/*
 * Stores codes and addresses row by row; finish then maps each code to its one row or to
 * kSeveralRows, and row_with_zipcode reads only that map, so rows added after finish go unseen.
 */
#include "tavoru_engine/postal_table.h"

namespace tavoru::engine {

void ZipToAddressTable::add(std::string_view zipcode, std::string_view address) {
  zipcodes_.push_back(arena_.store(zipcode));
  addresses_.push_back(arena_.store(address));
}

void ZipToAddressTable::finish() {
  by_zipcode_.reserve(zipcodes_.size());
  for (std::size_t row = 0; row < zipcodes_.size(); ++row) {
    const auto [it, inserted] = by_zipcode_.try_emplace(zipcodes_[row], static_cast<std::uint32_t>(row));
    // A third row with that code leaves kSeveralRows in place.
    if (!inserted) it->second = kSeveralRows;
  }
}

std::uint32_t ZipToAddressTable::row_with_zipcode(std::string_view key) const {
  const auto it = by_zipcode_.find(key);
  return it == by_zipcode_.end() ? kNoRow : it->second;
}

}  // namespace tavoru::engine
