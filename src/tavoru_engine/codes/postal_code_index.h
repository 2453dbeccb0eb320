#pragma once
// The index of the postal code → address direction: the code and the address
// of every published record, with an index from code to rows. Made once by
// build_postal_code_index, then only read.
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tavoru_engine/dataset/csv_lines.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"
#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

class PostalCodeIndex {
 public:
  // Where the prefecture and the municipality end in a row's address (bytes).
  struct NameEnds {
    std::uint16_t pref = 0;
    std::uint16_t city = 0;
  };
  PostalCodeIndex(TextArena arena, std::vector<std::string_view> zipcodes, std::vector<std::string_view> addresses,
                  std::vector<NameEnds> name_ends);
  PostalCodeIndex(const PostalCodeIndex&) = delete;
  PostalCodeIndex& operator=(const PostalCodeIndex&) = delete;

  std::size_t size() const { return zipcodes_.size(); }
  std::string_view zipcode(std::size_t row) const { return zipcodes_[row]; }
  std::string_view address(std::size_t row) const { return addresses_[row]; }
  // The parts of a row's address as published.
  std::string_view pref(std::size_t row) const { return addresses_[row].substr(0, name_ends_[row].pref); }
  std::string_view city(std::size_t row) const {
    return addresses_[row].substr(name_ends_[row].pref, name_ends_[row].city - name_ends_[row].pref);
  }
  std::string_view town_area(std::size_t row) const { return addresses_[row].substr(name_ends_[row].city); }

  // Every row whose code equals key exactly, in table order.
  std::span<const std::uint32_t> rows_with_zipcode(std::string_view key) const;

  // The one row whose code equals key exactly; kNoRow for none, kSeveralRows for more than one.
  static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
  static constexpr std::uint32_t kSeveralRows = 0xFFFFFFFE;
  std::uint32_t row_with_zipcode(std::string_view key) const;

 private:
  TextArena arena_;
  std::vector<std::string_view> zipcodes_;
  std::vector<std::string_view> addresses_;
  std::vector<NameEnds> name_ends_;
  std::vector<std::uint32_t> by_code_order_;  // row ids ordered by code, then table order
  // The lookup only asks "one row, several or none", so the index keeps no row lists.
  std::unordered_map<std::string_view, std::uint32_t> by_zipcode_;
};

// The index of the lines of 「住所の郵便番号データ」: each address is the
// prefecture, municipality and town area as published, the town area's first
// "*" removed. nullptr once stop is requested.
std::shared_ptr<const PostalCodeIndex> build_postal_code_index(CsvLines lines, const Logger& logger = {},
                                                               const StatusCallback& status = {},
                                                               std::stop_token stop = {});

struct AddressByCode {
  Outcome outcome = Outcome::not_found;
  std::string address;  // when found
};

// The address of a postal code as people write it (hyphen, full-width digits, 〒 allowed).
AddressByCode find_address(const PostalCodeIndex& index, std::string_view zipcode);

}  // namespace tavoru::engine
