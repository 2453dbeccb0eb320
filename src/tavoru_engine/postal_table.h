#pragma once
// The postal address table. Written once by the build, then only read: the
// searcher holds it as shared_ptr<const PostalTable>.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

// Postal code → address mode: `Zipcode` and `Address` of every published
// record (the other base columns are not read in this mode), with an index
// from code to rows.
class ZipToAddressTable {
 public:
  // Adds a row; texts are copied into the table.
  void add(std::string_view zipcode, std::string_view address);
  // Builds the index; call once, after the last add.
  void finish();

  std::size_t size() const { return zipcodes_.size(); }
  std::string_view zipcode(std::size_t row) const { return zipcodes_[row]; }
  std::string_view address(std::size_t row) const { return addresses_[row]; }
  // The one row whose code equals key exactly; kNoRow for none, kSeveralRows for more than one.
  static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
  static constexpr std::uint32_t kSeveralRows = 0xFFFFFFFE;
  std::uint32_t row_with_zipcode(std::string_view key) const;

 private:
  TextArena arena_;
  std::vector<std::string_view> zipcodes_;
  std::vector<std::string_view> addresses_;
  // The lookup only asks "one row, several or none", so the index keeps no row lists.
  std::unordered_map<std::string_view, std::uint32_t> by_zipcode_;
};

}  // namespace tavoru::engine
