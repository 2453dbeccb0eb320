#pragma once
// The searcher over the address postal-code data (「住所の郵便番号データ」):
// acquires the dataset at every search, builds the table in the mode of the
// search direction, and answers lookups in both directions.
#include <memory>
#include <string>
#include <string_view>

#include "tavoru_engine/csv_lines.h"
#include "tavoru_engine/dataset_acquirer.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/postal_table.h"
#include "tavoru_engine/replacement_map.h"

class ZipcodeSearcher {
 public:
  explicit ZipcodeSearcher(tavoru::Logger logger = {}, tavoru::StatusCallback display_status = {});
  ~ZipcodeSearcher();
  ZipcodeSearcher(const ZipcodeSearcher&) = delete;
  ZipcodeSearcher& operator=(const ZipcodeSearcher&) = delete;

  // Acquires the dataset (download, unpacking, fallback to the previous copy)
  // and builds the table: for address → postal code when get_zipcode is true,
  // for postal code → address otherwise. dir_path: the working folder, without
  // a trailing separator. False when no dataset could be read; the searcher is
  // then as it was.
  bool download_data(bool get_zipcode, const std::string& dir_path);

  // The address of the one row with that code, "***" for several rows, "---"
  // for none or when no table is loaded.
  std::string get_address_from_zipcode(std::string_view zipcode) const;

  // ---- Steps of the acquisition, in call order ----
  bool _download_file(const std::string& file_path);
  bool _unzip_file(const std::string& file_path, const std::string& dir_path);
  std::optional<tavoru::CsvLines> _read_zipcode_data(const std::string& file_path);
  void _process_data(tavoru::CsvLines source, bool get_zipcode);
  void _log_finish_message(const std::string& msg, tavoru::Clock::time_point start) const;

 private:
  tavoru::Logger _logger;
  tavoru::StatusCallback _display_status;
  replacement_map::KanjiMap _replacement_map;
  tavoru::DatasetAcquirer _acquirer;
  // Postal code → address mode table; absent until a build in that mode.
  std::shared_ptr<const tavoru::ZipToAddressTable> _zipcode_data;
};
