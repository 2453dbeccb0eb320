#pragma once
// The searcher over the business-office individual postal-code data
// (「事業所の個別郵便番号データ」): acquires the dataset at every search that
// needs it, builds the office table, and answers the office lookups.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tavoru_engine/logging.h"

class JigyosyoSearcher {
 public:
  explicit JigyosyoSearcher(tavoru::Logger logger = {}, tavoru::StatusCallback display_status = {});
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
  std::string get_zipcode_from_office_name(std::string_view address, std::string_view office_name,
                                           bool enable_log = false) const;

  // Postal code → (address, office name) of the one office with that code;
  // ("***", "***") for several offices, ("---", "---") for none or without a table.
  std::pair<std::string, std::string> get_office_name_from_zipcode(std::string_view zipcode) const;

 private:
  tavoru::Logger _logger;
  tavoru::StatusCallback _display_status;
};
