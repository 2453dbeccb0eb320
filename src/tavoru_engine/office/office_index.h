#pragma once
// The office index: one row per published office, seven text columns viewing
// one arena, with what the lookups need precomputed at build time (the
// characters of every name and address, rows by postal code and by
// municipality). Made once by build_office_index, then only read: any number
// of threads may look up in one index at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tavoru_engine/dataset/csv_lines.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"
#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

struct OfficeRow {
  std::string_view zipcode;
  std::string_view office_name;  // normalised in the address → postal code direction
  std::string_view address;      // normalised in the address → postal code direction
  std::string_view pref_city;    // published form
  std::string_view city;         // published form
  std::string_view published_office_name;
  std::string_view published_address;
};

using OfficeRowSpan = std::span<const std::uint32_t>;

// The distinct characters of a text in ascending order, with a 64-bit summary
// (one bit per character, by its value modulo 64) that rejects most non-subsets
// without reading the characters.
struct CharSetView {
  std::span<const char32_t> chars;
  std::uint64_t summary = 0;
};

class CharSet {
 public:
  CharSet() = default;
  explicit CharSet(std::string_view text);
  CharSetView view() const { return {chars_, summary_}; }

 private:
  std::vector<char32_t> chars_;
  std::uint64_t summary_ = 0;
};

// Appends the distinct characters of text to out in ascending order and returns their summary.
std::uint64_t append_char_set(std::string_view text, std::vector<char32_t>& out);

// True when every character of parts occurs in whole (always for an empty parts).
bool is_subset(const CharSetView& parts, const CharSetView& whole);

// Row ids grouped by a text key, each group in row order. Keys must outlive the index.
class GroupIndex {
 public:
  // keys[r] is the key of row r; rows with an empty key are left out.
  void build(const std::vector<std::string_view>& keys);
  OfficeRowSpan find(std::string_view key) const;
  std::size_t key_count() const { return groups_.size(); }

 private:
  struct Group {
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
  };
  std::vector<std::uint32_t> ids_;
  std::unordered_map<std::string_view, Group> groups_;
};

// Rows by their municipality name (pref_city or city) in the form a normalised
// address takes, so that a lookup narrows to the longest name that begins its
// address with a few hash probes instead of a scan.
class MunicipalityIndex {
 public:
  using Normalise = std::function<std::string(std::string_view)>;
  // Each distinct name of the column is normalised once.
  void build(const std::vector<OfficeRow>& rows, std::string_view OfficeRow::*column, const Normalise& normalise);
  // The rows of the longest normalised name that begins text; empty when none does.
  OfficeRowSpan longest_prefix_rows(std::string_view text) const;

 private:
  TextArena names_{1 << 16};
  GroupIndex rows_;
  std::size_t max_length_ = 0;  // code points of the longest name
};

class OfficeIndex {
 public:
  OfficeIndex(TextArena arena, std::vector<OfficeRow> rows);
  OfficeIndex(const OfficeIndex&) = delete;
  OfficeIndex& operator=(const OfficeIndex&) = delete;

  std::size_t size() const { return rows_.size(); }
  const OfficeRow& operator[](std::size_t i) const { return rows_[i]; }
  const std::vector<OfficeRow>& rows() const { return rows_; }
  // Every row id, in table order.
  OfficeRowSpan all_rows() const { return all_ids_; }

  CharSetView office_name_chars(std::uint32_t row) const { return chars_of(name_sets_[row]); }
  CharSetView address_chars(std::uint32_t row) const { return chars_of(address_sets_[row]); }

  OfficeRowSpan rows_with_zipcode(std::string_view key) const { return by_zipcode_.find(key); }
  // The rows of the municipality that a normalised office address begins
  // with (the longest matching name, prefecture and municipality before
  // municipality alone), or every row.
  OfficeRowSpan rows_of_municipality(std::string_view normalized_address) const;

  const std::vector<std::string>& pref_city_names() const { return pref_city_names_; }  // first appearance order
  const std::vector<std::string>& city_names() const { return city_names_; }            // first appearance order

 private:
  struct SetRef {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
    std::uint64_t summary = 0;
  };
  CharSetView chars_of(const SetRef& s) const {
    return {std::span<const char32_t>(chars_.data() + s.begin, s.size), s.summary};
  }
  SetRef add_set(std::string_view text);

  TextArena arena_;  // owns every text the rows view
  std::vector<OfficeRow> rows_;
  std::vector<std::uint32_t> all_ids_;
  std::vector<char32_t> chars_;  // the character sets of all rows, one after another
  std::vector<SetRef> name_sets_;
  std::vector<SetRef> address_sets_;
  GroupIndex by_zipcode_;
  std::vector<std::string> pref_city_names_;
  std::vector<std::string> city_names_;
  MunicipalityIndex by_pref_city_;
  MunicipalityIndex by_city_;
};

// The index of the lines of 「事業所の個別郵便番号データ」; names and addresses
// are normalised for the address → postal code direction only. The status
// shows the start and the end, the log the finish lines. nullptr once stop is
// requested.
std::shared_ptr<const OfficeIndex> build_office_index(CsvLines lines, Direction direction, const Logger& logger = {},
                                                      const StatusCallback& status = {}, std::stop_token stop = {});

}  // namespace tavoru::engine
