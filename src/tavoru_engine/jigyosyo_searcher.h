#pragma once
// The searcher over the business-office data (「事業所の個別郵便番号データ」).
#include <string>
#include <string_view>
#include <utility>

#include "tavoru_engine/logging.h"

class JigyosyoSearcher {
 public:
  explicit JigyosyoSearcher(tavoru::Logger logger = {}, tavoru::StatusCallback display_status = {});
  bool download_data(bool get_zipcode, const std::string& dir_path);
  std::string get_zipcode_from_office_name(std::string_view address, std::string_view office_name,
                                           bool enable_log = false) const;
  std::pair<std::string, std::string> get_office_name_from_zipcode(std::string_view zipcode) const;

 private:
  tavoru::Logger _logger;
  tavoru::StatusCallback _display_status;
};
