#pragma once
// The searcher over the address postal-code data (「住所の郵便番号データ」):
// acquires the dataset at every search, builds the table in the mode of the
// search direction, and answers lookups in both directions.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tavoru_engine/address_table.h"
#include "tavoru_engine/csv_lines.h"
#include "tavoru_engine/dataset_acquirer.h"
#include "tavoru_engine/house_number.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/postal_table.h"
#include "tavoru_engine/replacement_map.h"

class ZipcodeSearcher {
 public:
  using Rows = std::vector<std::uint32_t>;  // row ids of the address table, in table order
  using BaseRows = std::vector<tavoru::engine::BaseRow>;
  using Building = std::pair<std::string, std::string>;  // (building address, building name)

  explicit ZipcodeSearcher(tavoru::engine::Logger logger = {}, tavoru::engine::StatusCallback display_status = {});
  ~ZipcodeSearcher();
  ZipcodeSearcher(const ZipcodeSearcher&) = delete;
  ZipcodeSearcher& operator=(const ZipcodeSearcher&) = delete;

  // Acquires the dataset (download, unpacking, fallback to the previous copy)
  // and builds the table: for address → postal code when get_zipcode is true,
  // for postal code → address otherwise. dir_path: the working folder, without
  // a trailing separator. False when no dataset could be read; the searcher is
  // then as it was.
  bool download_data(bool get_zipcode, const std::string& dir_path);

  // Postal code → address (table built with get_zipcode false): the address of
  // the one row with that code, "***" for several rows, "---" for none or
  // without such a table.
  std::string get_address_from_zipcode(std::string_view zipcode) const;

  // Address → postal code (table built with get_zipcode true): a seven-digit
  // code as published, "---" (not found) or "***" (several codes).
  std::string get_zipcode_from_address(std::string_view address);

  // ---- Acquisition steps, in call order ----
  bool _download_file(const std::string& file_path);
  bool _unzip_file(const std::string& file_path, const std::string& dir_path);
  std::optional<tavoru::engine::CsvLines> _read_zipcode_data(const std::string& file_path);
  void _process_data(tavoru::engine::CsvLines source, bool get_zipcode);
  void _log_finish_message(const std::string& msg, tavoru::engine::Clock::time_point start) const;

  // ---- Address → postal code build: town-area normalisation ----
  BaseRows _normalize_city_and_town_area_name(const tavoru::engine::CsvLines& source);
  std::string _normalize_townarea_name(std::string_view name, std::string_view city_name) const;
  static std::string _get_town_name_followed_by_block_number(std::string_view name, std::string_view city_name);
  static std::string _get_inside_brackets(std::string_view value);
  static std::string _remove_brackets_and_contents(std::string_view value);
  std::string _normalize_koaza_name(std::string_view name) const;

  // ---- koaza lists and chome ranges ----
  BaseRows _split_koaza(BaseRows source);
  static std::string _replace_with_comma(std::string_view value);
  BaseRows _split_range_of_chome(BaseRows source);

  // ---- Kyoto rows, rows without の, derived columns, name lists, buildings ----
  BaseRows _process_kyoto_city_address(BaseRows table);
  BaseRows _append_rows_without_no(BaseRows table, bool get_zipcode);
  std::shared_ptr<const tavoru::engine::AddressTable> _append_columns(BaseRows table, bool get_zipcode);
  std::vector<std::string> _get_pref_names(const tavoru::engine::AddressTable& table) const;
  std::vector<std::string> _get_city_names(const tavoru::engine::AddressTable& table) const;
  std::vector<std::string> _get_pref_city_names(const tavoru::engine::AddressTable& table) const;
  std::vector<Building> _get_building_list(const tavoru::engine::AddressTable& table) const;

  std::string _remove_number_from_address(std::string_view address, bool leave_chome) const {
    return _number_remover.remove(address, leave_chome);
  }

  // ---- Address → postal code: entry, building match, town-area cascade ----
  std::string _get_zipcode_if_building_matches(std::string_view address);
  std::string _get_zipcode_if_address_matches(std::string_view address);
  std::string _get_zipcode_if_address_matches_sub(std::string_view address);
  std::string _check_possibility_that_chome_is_included(const Rows& C, std::string_view w, std::string_view address);
  std::string _get_zipcode_by_searching_by_columns(std::string_view address);
  std::pair<std::string, Rows> _get_townarea(std::string_view address) const;
  std::string _get_zipcode_by_data_with_townarea(const Rows& M, std::string_view townarea_name,
                                                 std::string_view address);
  std::string _process_town_name_followed_by_block_number(const Rows& R, std::string_view address);
  std::string _get_zipcode_without_townarea(const Rows& R);

  // ---- Number-based refinement ----
  std::string _get_zipcode_by_chome(const Rows& M, std::string_view k) const;
  std::string _get_zipcode_by_house_number_range(const Rows& M, std::string_view k) const;
  std::string _get_zipcode_by_greater_house_number(const Rows& M, std::string_view k) const;
  std::string _get_zipcode_by_oaza(const Rows& M, std::string_view address);
  std::string _get_zipcode_by_koaza(const Rows& M, std::string_view k, std::string_view address);
  std::string _get_zipcode_without_koaza(const Rows& M, std::string_view address);

  // ---- Kyoto city street addresses ----
  std::string _get_zipcode_if_kyoto_city_address_matches(std::string_view address, const std::string& endswith_00);
  std::string _get_zipcode_from_kyoto_townareas(const Rows& K, std::string_view townarea, bool log);
  static std::string _remove_number_from_kyoto_city_address(std::string_view townarea, bool leave_chome);

  // The address with a county-less municipality at its start (北海道東神楽町…)
  // written out in full (北海道上川郡東神楽町…); unchanged otherwise.
  std::string _complete_county(std::string_view address) const;

  // ---- Lookup results and log writers ----
  bool _all_same_zipcode(const Rows& rows) const;
  void _log_when_multiple_rows(const Rows& rows) const;
  void _log_for_address_without_townarea(const Rows& rows) const;
  void _log_when_not_found() const;

  const std::shared_ptr<const tavoru::engine::AddressTable>& table() const { return _zipcode_data; }
  const std::vector<std::string>& pref_names() const { return _pref_names; }
  const std::vector<std::string>& city_names() const { return _city_names; }
  const std::vector<std::string>& pref_city_names() const { return _pref_city_names; }
  const std::vector<Building>& buildings() const { return _buildings; }

 private:
  std::string_view store(std::string_view text) { return _build_arena.store(text); }
  // The longest municipality name (PrefCity, else City) that begins the address, and its rows.
  struct Municipality {
    std::string_view name;
    tavoru::engine::RowSpan rows;
  };
  Municipality _find_municipality(std::string_view address) const;
  void _build_county_less_names();
  void _find_building_rows();
  std::string _zipcode_of(std::uint32_t row) const { return std::string((*_zipcode_data)[row].Zipcode); }
  const tavoru::engine::AddressRow& _row(std::uint32_t id) const { return (*_zipcode_data)[id]; }
  void _log_rows(const std::string& heading, const Rows& rows) const;

  tavoru::engine::Logger _logger;
  tavoru::engine::StatusCallback _display_status;
  tavoru::engine::KanjiMap _replacement_map;
  tavoru::engine::HouseNumberRemover _number_remover;  // _re_jyo, _re_sen, _re_ku, _re_chome, _re_leave_chome, _re_else
  tavoru::engine::DatasetAcquirer _acquirer;

  // The postal address table of the address → postal code mode; absent until built in that mode.
  std::shared_ptr<const tavoru::engine::AddressTable> _zipcode_data;
  // The table of the postal code → address mode; absent until built in that mode.
  std::shared_ptr<const tavoru::engine::ZipToAddressTable> _zipcode_data_by_code;
  // Texts made while the address table is built; moved into the table at the end.
  tavoru::engine::TextArena _build_arena;

  std::string _address;  // the caller's address of the lookup in progress, for the log lines
  std::vector<std::string> _pref_names;
  std::vector<std::string> _city_names;
  std::vector<std::string> _pref_city_names;
  std::vector<Building> _buildings;
  // Candidate rows of each building pair, found at the first building match of a search.
  std::vector<Rows> _building_rows;
  // County-less municipality names (東神楽町, 北海道東神楽町) → the full names.
  std::unordered_map<std::string, std::string> _county_less_names;
  std::size_t _longest_county_less_name = 0;
  std::size_t _longest_municipality_name = 0;
};
