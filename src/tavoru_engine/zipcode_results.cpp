// What every lookup step shares: the all-same test over candidate rows and the
// log lines of ambiguous and unmatched addresses.
#include "tavoru_engine/zipcode_searcher.h"

// False for an empty list or a missing table, so an empty candidate list never counts as
// unanimous.
bool ZipcodeSearcher::_all_same_zipcode(const Rows& rows) const {
  if (rows.empty() || !_zipcode_data) return false;
  const std::string_view first = (*_zipcode_data)[rows.front()].Zipcode;
  for (const std::uint32_t id : rows) {
    if ((*_zipcode_data)[id].Zipcode != first) return false;
  }
  return true;
}

// Writes nothing without a logger. Otherwise it writes the heading joined with the address of the
// current lookup, then one line "code : address" per row.
void ZipcodeSearcher::_log_rows(const std::string& heading, const Rows& rows) const {
  if (!_logger) return;
  tavoru::engine::log_info(_logger, heading + _address);
  for (const std::uint32_t id : rows) {
    const tavoru::engine::AddressRow& row = (*_zipcode_data)[id];
    tavoru::engine::log_info(_logger, std::string(row.Zipcode) + " : " + std::string(row.Address));
  }
}

void ZipcodeSearcher::_log_when_multiple_rows(const Rows& rows) const {
  _log_rows("該当する郵便番号が複数あります： ", rows);
}

void ZipcodeSearcher::_log_for_address_without_townarea(const Rows& rows) const {
  _log_rows("「町域」に該当がない住所の郵便番号です： ", rows);
}

void ZipcodeSearcher::_log_when_not_found() const {
  tavoru::engine::log_info(_logger, "該当する郵便番号が見つかりませんでした： " + _address);
}
