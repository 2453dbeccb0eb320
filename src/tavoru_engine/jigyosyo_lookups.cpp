// The office lookups in both directions and their log lines.
#include "tavoru_engine/jigyosyo_searcher.h"

#include "tavoru_engine/unicode.h"

using tavoru::engine::OfficeRow;
using tavoru::engine::OfficeRowSpan;

namespace {

// Markers returned in place of a result: kNotFound for no match or no table, kSeveral for more
// than one; the pair lookup fills both slots with the same marker.
const std::string kNotFound = "---";
const std::string kSeveral = "***";

}  // namespace

std::pair<std::string, std::string> JigyosyoSearcher::get_office_name_from_zipcode(std::string_view zipcode) const {
  // Without a built table (download_data not run, or it failed) the answer is not found.
  if (!_jigyosyo_data) return {kNotFound, kNotFound};
  // Only the digits of the query are looked up, so 100-0005 and 1000005 find the same rows.
  const OfficeRowSpan rows = _jigyosyo_data->rows_with_Zipcode(tavoru::engine::unicode::digits_only(zipcode));
  if (rows.size() > 1) return {kSeveral, kSeveral};
  if (rows.empty()) return {kNotFound, kNotFound};
  const OfficeRow& row = (*_jigyosyo_data)[rows.front()];
  return {std::string(row.Address), std::string(row.OfficeName)};
}

std::string JigyosyoSearcher::get_zipcode_from_office_name(std::string_view address, std::string_view office_name,
                                                           bool enable_log) const {
  if (!_jigyosyo_data) return kNotFound;
  // Normalised as the table's OfficeName column was at build time, so the character test compares
  // like with like.
  const std::string name = _normalize_office_name(office_name);
  // A name of nothing but brackets, punctuation or spaces names no office (it
  // would pass the character test against every office).
  if (name.empty()) {
    if (enable_log) _log_non_applicable_data("事業所名", address, office_name);
    return kNotFound;
  }
  const std::string addr = _normalize_office_address(address);
  // A row passes when all the characters of one name occur in the other: a query 山田商事 passes an
  // office 山田商事株式会社, and the reverse passes too.
  const Rows candidates = _get_data_that_may_match(_narrow_to_municipality(addr), Column::OfficeName, name);

  if (candidates.empty()) {
    if (enable_log) _log_non_applicable_data("事業所名", address, office_name);
    return kNotFound;
  }
  // A lone name candidate must still agree with the address by its characters; otherwise the miss
  // is logged as one of the address, and its code is not returned.
  if (candidates.size() == 1) {
    const Rows at_address = _get_data_that_may_match(candidates, Column::Address, addr);
    if (at_address.size() == 1) return std::string((*_jigyosyo_data)[at_address.front()].Zipcode);
    if (enable_log) _log_non_applicable_data("事業所の住所", address, office_name);
    return kNotFound;
  }
  // Several offices pass the name test; the address tells them apart.
  const Rows remaining = addr.empty() ? candidates : _get_data_that_may_match(candidates, Column::Address, addr);
  // An empty address skips the address test and keeps every name candidate; otherwise no survivor
  // means an address miss.
  if (remaining.empty()) {
    if (enable_log) _log_non_applicable_data("事業所の住所", address, office_name);
    return kNotFound;
  }
  if (remaining.size() == 1) return std::string((*_jigyosyo_data)[remaining.front()].Zipcode);
  // Several rows that all carry one code still give a definite answer: three survivors all coded
  // 1000005 return 1000005.
  if (std::string code = _get_zipcode_if_all_same(remaining); !code.empty()) return code;
  // The character test is loose: 明治薬科大学 also passes 明治薬科大学図書館.
  // An office named exactly as given is the one meant.
  if (std::string code = _get_zipcode_of_exact_name(remaining, name); !code.empty()) return code;
  if (enable_log) _log_multiple_pieces_of_data(remaining, office_name);
  return kSeveral;
}

// PrefCity is tried before City, so an address with or without its prefecture narrows to its
// municipality; when neither matches, every row is searched.
OfficeRowSpan JigyosyoSearcher::_narrow_to_municipality(std::string_view normalized_address) const {
  if (const OfficeRowSpan rows = _pref_city_index.longest_prefix_rows(normalized_address); !rows.empty()) return rows;
  if (const OfficeRowSpan rows = _city_index.longest_prefix_rows(normalized_address); !rows.empty()) return rows;
  return _jigyosyo_data->all_rows();
}

JigyosyoSearcher::Rows JigyosyoSearcher::_get_data_that_may_match(OfficeRowSpan rows, Column column,
                                                                  std::string_view value) const {
  // The value's character set is built once and tested in both directions against each row's set;
  // only which characters occur counts, so 商事山田 passes 山田商事.
  const tavoru::engine::CharSet value_set(value);
  const tavoru::engine::CharSetView v = value_set.view();
  Rows out;
  for (const std::uint32_t id : rows) {
    const tavoru::engine::CharSetView text = column == Column::OfficeName ? _jigyosyo_data->office_name_chars(id)
                                                                  : _jigyosyo_data->address_chars(id);
    if (tavoru::engine::is_subset(text, v) || tavoru::engine::is_subset(v, text)) out.push_back(id);
  }
  return out;
}

bool JigyosyoSearcher::is_all_contains(std::string_view parts, std::string_view whole) {
  return tavoru::engine::is_subset(tavoru::engine::CharSet(parts).view(), tavoru::engine::CharSet(whole).view());
}

std::string JigyosyoSearcher::_get_zipcode_if_all_same(const Rows& rows) const {
  if (rows.empty()) return {};
  const std::string_view first = (*_jigyosyo_data)[rows.front()].Zipcode;
  for (const std::uint32_t id : rows) {
    if ((*_jigyosyo_data)[id].Zipcode != first) return {};
  }
  return std::string(first);
}

std::string JigyosyoSearcher::_get_zipcode_of_exact_name(const Rows& rows, std::string_view name) const {
  // Compared with the normalised name: with 明治薬科大学 and 明治薬科大学図書館 left, only the first counts;
  // exact rows with different codes give empty, and the lookup returns kSeveral.
  Rows exact;
  for (const std::uint32_t id : rows) {
    if ((*_jigyosyo_data)[id].OfficeName == name) exact.push_back(id);
  }
  return _get_zipcode_if_all_same(exact);
}

void JigyosyoSearcher::_log_non_applicable_data(std::string_view name, std::string_view address,
                                                std::string_view office_name) const {
  if (!_logger) return;
  // The first line names the field that failed; the second, indented by a full-width space,
  // repeats the query as entered, before normalisation.
  tavoru::engine::log_info(_logger, std::string(name) + " に該当する郵便番号がありません。");
  tavoru::engine::log_info(_logger, "　" + std::string(address) + " | " + std::string(office_name));
}

void JigyosyoSearcher::_log_multiple_pieces_of_data(const Rows& rows, std::string_view office_name) const {
  if (!_logger) return;
  // Each remaining row is listed with its code and its published name and address, not the
  // normalised forms that were compared.
  tavoru::engine::log_info(_logger, "該当する郵便番号が複数あります : " + std::string(office_name));
  for (const std::uint32_t id : rows) {
    const OfficeRow& row = (*_jigyosyo_data)[id];
    tavoru::engine::log_info(_logger, "　" + std::string(row.Zipcode) + " | " + std::string(row.OriginalOfficeName) + " | " +
                                  std::string(row.OriginalAddress));
  }
}
