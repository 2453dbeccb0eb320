#pragma once
// The index of the postal code → address direction: the code and the address
// of every published record, with an index from code to rows. Made once by
// build_postal_code_index, then only read.
#include <cstdint>
#include <memory>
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
  PostalCodeIndex(TextArena arena, std::vector<std::string_view> zipcodes, std::vector<std::string_view> addresses);
  PostalCodeIndex(const PostalCodeIndex&) = delete;
  PostalCodeIndex& operator=(const PostalCodeIndex&) = delete;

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
