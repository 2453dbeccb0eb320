#pragma once
// The searcher over the business-office individual postal-code data
// (「事業所の個別郵便番号データ」): acquires the dataset at every search that
// needs it, builds the office table, and answers the office lookups.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavoru_engine/csv_lines.h"
#include "tavoru_engine/dataset_acquirer.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/office_table.h"
#include "tavoru_engine/replacement_map.h"

class JigyosyoSearcher {
 public:
  using Rows = std::vector<std::uint32_t>;  // row ids of the office table, in table order
  using OfficeRows = std::vector<tavoru::engine::OfficeRow>;

  explicit JigyosyoSearcher(tavoru::engine::Logger logger = {}, tavoru::engine::StatusCallback display_status = {});
  ~JigyosyoSearcher();
  JigyosyoSearcher(const JigyosyoSearcher&) = delete;
  JigyosyoSearcher& operator=(const JigyosyoSearcher&) = delete;

  // Acquires the office dataset (download, unpacking, fallback to the previous
  // copy) and builds the table for address → postal code when get_zipcode is
  // true, for postal code → address otherwise. dir_path: the working folder,
  // without a trailing separator. False when no dataset could be read; the
  // table is then absent.
  bool download_data(bool get_zipcode, const std::string& dir_path);

  // Office name and address → postal code (table built with get_zipcode true):
  // a seven-digit code as published, "---" (not found) or "***" (several codes).
  // Offices of the municipality the address begins with are candidates when
  // the characters of one name all occur in the other; the address, again by
  // its characters, then tells candidates apart, and among several left an
  // office named exactly as given wins. With enable_log, unmatched and
  // ambiguous lookups are written to the log.
  std::string get_zipcode_from_office_name(std::string_view address, std::string_view office_name,
                                           bool enable_log = false) const;

  // Postal code → (address, office name) of the one office with that code;
  // ("***", "***") for several offices, ("---", "---") for none or without a table.
  std::pair<std::string, std::string> get_office_name_from_zipcode(std::string_view zipcode) const;

  // ---- Acquisition steps, in call order ----
  std::shared_ptr<const tavoru::engine::OfficeTable> _get_jigyosyo_data(bool get_zipcode, const std::string& dir_path);
  bool _download_file(const std::string& file_path);
  bool _unzip_file(const std::string& file_path, const std::string& dir_path);
  std::optional<tavoru::engine::CsvLines> _read_jigyosyo_data(const std::string& file_path);
  // Builds the table and the name lists from the lines and puts them in place;
  // no lines give an empty table.
  std::shared_ptr<const tavoru::engine::OfficeTable> _process_data(tavoru::engine::CsvLines source, bool get_zipcode);
  void _log_finish_message(const std::string& msg, tavoru::engine::Clock::time_point start) const;

  // ---- Normalisation shared by the build and the lookups ----
  OfficeRows _normalize_address_and_office_name(OfficeRows rows);
  // Legal-form abbreviations written out ((株) → 株式会社), brackets, punctuation
  // and white space removed, ヶ → ケ, ヵ → カ, old kanji forms replaced.
  std::string _normalize_office_name(std::string_view office_name) const;
  // normalize_address, then the 字 markers and every の and 町 removed.
  std::string _normalize_office_address(std::string_view address) const;
  std::vector<std::string> _get_pref_city_names(const tavoru::engine::OfficeTable& table) const;
  std::vector<std::string> _get_city_names(const tavoru::engine::OfficeTable& table) const;

  // ---- Lookup steps ----
  enum class Column { OfficeName, Address };
  // The rows of the municipality that the normalised address begins with (the
  // longest matching name, PrefCity before City), or every row.
  tavoru::engine::OfficeRowSpan _narrow_to_municipality(std::string_view normalized_address) const;
  // Rows whose column text has only characters of value, or holds every character of value.
  Rows _get_data_that_may_match(tavoru::engine::OfficeRowSpan rows, Column column, std::string_view value) const;
  static bool is_all_contains(std::string_view parts, std::string_view whole);
  std::string _get_zipcode_if_all_same(const Rows& rows) const;
  // Among several candidates, the code of the ones named exactly name (all one code); else empty.
  std::string _get_zipcode_of_exact_name(const Rows& rows, std::string_view name) const;
  void _log_non_applicable_data(std::string_view name, std::string_view address, std::string_view office_name) const;
  void _log_multiple_pieces_of_data(const Rows& rows, std::string_view office_name) const;

  const std::shared_ptr<const tavoru::engine::OfficeTable>& table() const { return _jigyosyo_data; }
  const std::vector<std::string>& pref_city_names() const { return _pref_city_names; }
  const std::vector<std::string>& city_names() const { return _city_names; }

 private:
  tavoru::engine::Logger _logger;
  tavoru::engine::StatusCallback _display_status;
  tavoru::engine::KanjiMap _replacement_map;
  tavoru::engine::DatasetAcquirer _acquirer;

  std::shared_ptr<const tavoru::engine::OfficeTable> _jigyosyo_data;  // absent until built
  tavoru::engine::TextArena _build_arena;  // texts of the rows being built; moved into the table
  std::vector<std::string> _pref_city_names;
  std::vector<std::string> _city_names;
  // Rows by normalised municipality name, for the narrowing of the office lookup.
  tavoru::engine::MunicipalityIndex _pref_city_index;
  tavoru::engine::MunicipalityIndex _city_index;
};
