#pragma once
// The office index: one row per published office, seven text columns viewing
// one arena, with what the lookups need precomputed at build time (what an
// office lookup compares of every office, rows by postal code and by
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
  bool po_box = false;         // the code is the office's post-office box
  std::uint8_t code_order = 0;  // 1, 2, 3… among the codes of an office with several; else 0
};

using OfficeRowSpan = std::span<const std::uint32_t>;

// What an office lookup compares of one office, made at build time in the
// address → postal code direction (read_office_name, read_office_address).
struct OfficeKeys {
  std::string_view bare_name;
  std::span<const std::string_view> alternatives;
  std::span<const std::string_view> aliases;  // notes and units of the name that name it on their own
  std::uint32_t legal_forms = 0;
  // One bit (by code point modulo 64) for the first character of bare_name and
  // each alternative and alias: a name that matches this office other than as
  // written shares one of them, so most offices are passed over on one test.
  std::uint64_t first_characters = 0;
  std::string_view town;  // the place after its municipality: 文京 of 弘前市大字文京町１
  std::string_view lot;   // "1"
  std::string_view box;   // the post-office box number of its address, if any
};

// The bit of first_characters for the first character of text (0 for an empty text).
std::uint64_t first_character_bit(std::string_view text);

// What a lookup tells most offices apart by before it compares their names:
// the first characters of their keys, and a hash of the name as written
// (written_name_hash of OfficeRow::office_name), which names sharing no first
// character still match by.
struct NameFilter {
  std::uint64_t first_characters = 0;
  std::uint32_t written_hash = 0;
  bool may_match(const NameFilter& other) const {
    return (first_characters & other.first_characters) != 0 || written_hash == other.written_hash;
  }
};
std::uint32_t written_name_hash(std::string_view normalized_name);

// The rows of the municipality an address begins with, and the bytes of the
// address its normalised name took (0 when none matched and every row is given).
struct MunicipalityRows {
  OfficeRowSpan rows;
  std::size_t name_bytes = 0;
};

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
  MunicipalityRows longest_prefix_rows(std::string_view text) const;

 private:
  // Whether some name ends in cp (any character outside the Basic Multilingual Plane may).
  bool may_end_name(char32_t cp) const;

  TextArena names_{1 << 16};
  GroupIndex rows_;
  std::size_t max_length_ = 0;    // code points of the longest name
  std::vector<bool> name_ends_;  // by code point of the Basic Multilingual Plane: some name ends in it
};

class OfficeIndex {
 public:
  // keys: one per row in the address → postal code direction, else empty.
  // Their alternatives and aliases view key_names, whose buffer the index
  // takes over (a moved vector keeps it), and texts of arena.
  OfficeIndex(TextArena arena, std::vector<OfficeRow> rows, std::vector<OfficeKeys> keys = {},
              std::vector<std::string_view> key_names = {});
  OfficeIndex(const OfficeIndex&) = delete;
  OfficeIndex& operator=(const OfficeIndex&) = delete;

  std::size_t size() const { return rows_.size(); }
  const OfficeRow& operator[](std::size_t i) const { return rows_[i]; }
  const std::vector<OfficeRow>& rows() const { return rows_; }
  // Every row id, in table order.
  OfficeRowSpan all_rows() const { return all_ids_; }

  // What the lookup compares of row (address → postal code direction only).
  const OfficeKeys& keys(std::uint32_t row) const { return keys_[row]; }
  // Kept side by side so that a scan over many rows reads little memory.
  const NameFilter& name_filter(std::uint32_t row) const { return name_filters_[row]; }

  OfficeRowSpan rows_with_zipcode(std::string_view key) const { return by_zipcode_.find(key); }
  // The rows of the municipality that a normalised office address begins
  // with (the longest matching name, prefecture and municipality before
  // municipality alone), or every row.
  OfficeRowSpan rows_of_municipality(std::string_view normalized_address) const {
    return municipality_of(normalized_address).rows;
  }
  MunicipalityRows municipality_of(std::string_view normalized_address) const;

  const std::vector<std::string>& pref_city_names() const { return pref_city_names_; }  // first appearance order
  const std::vector<std::string>& city_names() const { return city_names_; }            // first appearance order

 private:
  TextArena arena_;  // owns every text the rows view
  std::vector<OfficeRow> rows_;
  std::vector<std::uint32_t> all_ids_;
  std::vector<OfficeKeys> keys_;
  std::vector<NameFilter> name_filters_;
  std::vector<std::string_view> key_names_;  // the alternatives and aliases the keys view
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
