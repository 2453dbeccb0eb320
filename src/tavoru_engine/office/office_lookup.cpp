#include "tavoru_engine/office/office_lookup.h"

#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/unicode.h"

namespace tavoru::engine {

namespace {

using Rows = std::vector<std::uint32_t>;

// Rows whose text (by chars_of) has only characters of value, or holds every character of value.
template <class CharsOf>
Rows may_match(OfficeRowSpan rows, std::string_view value, CharsOf chars_of) {
  const CharSet value_set(value);
  const CharSetView v = value_set.view();
  Rows out;
  for (const std::uint32_t id : rows) {
    const CharSetView text = chars_of(id);
    if (is_subset(text, v) || is_subset(v, text)) out.push_back(id);
  }
  return out;
}

// The code all rows share; empty when there are none or they differ.
std::string_view common_code(const OfficeIndex& index, const Rows& rows) {
  if (rows.empty()) return {};
  const std::string_view first = index[rows.front()].zipcode;
  for (const std::uint32_t id : rows) {
    if (index[id].zipcode != first) return {};
  }
  return first;
}

OfficeLookupResult found(std::string_view code, OfficeStep step) { return {Outcome::found, std::string(code), step, {}}; }
OfficeLookupResult not_found(OfficeStep step) { return {Outcome::not_found, {}, step, {}}; }

}  // namespace

OfficeLookupResult find_office_code(const OfficeIndex& index, std::string_view address, std::string_view office_name) {
  const std::string name = normalize_office_name(office_name);
  // A name of nothing but brackets, punctuation or spaces names no office (it
  // would pass the character test against every office).
  if (name.empty()) return not_found(OfficeStep::name);
  const std::string addr = normalize_office_address(address);
  const auto by_name = [&](std::uint32_t id) { return index.office_name_chars(id); };
  const auto by_address = [&](std::uint32_t id) { return index.address_chars(id); };
  const Rows candidates = may_match(index.rows_of_municipality(addr), name, by_name);
  if (candidates.empty()) return not_found(OfficeStep::name);
  if (candidates.size() == 1) {
    const Rows at_address = may_match(candidates, addr, by_address);
    if (at_address.size() == 1) return found(index[at_address.front()].zipcode, OfficeStep::address);
    return not_found(OfficeStep::address);
  }
  // Several offices pass the name test; the address tells them apart.
  const Rows remaining = addr.empty() ? candidates : may_match(candidates, addr, by_address);
  if (remaining.empty()) return not_found(OfficeStep::address);
  if (remaining.size() == 1) return found(index[remaining.front()].zipcode, OfficeStep::address);
  if (const std::string_view code = common_code(index, remaining); !code.empty()) return found(code, OfficeStep::one_code);
  // The character test is loose: 明治薬科大学 also passes 明治薬科大学図書館.
  // An office named exactly as given is the one meant.
  Rows exact;
  for (const std::uint32_t id : remaining) {
    if (index[id].office_name == name) exact.push_back(id);
  }
  if (const std::string_view code = common_code(index, exact); !code.empty()) return found(code, OfficeStep::exact_name);
  return {Outcome::several, {}, OfficeStep::exact_name, remaining};
}

bool office_address_fits(const OfficeIndex& index, std::uint32_t row, std::string_view address) {
  const std::string addr = normalize_office_address(address);
  if (addr.empty()) return false;
  return !may_match(std::span<const std::uint32_t>(&row, 1), addr, [&](std::uint32_t id) {
            return index.address_chars(id);
          }).empty();
}

void log_office_lookup(const Logger& logger, const OfficeIndex& index, std::string_view address,
                       std::string_view office_name, const OfficeLookupResult& result) {
  if (!logger || result.outcome == Outcome::found) return;
  if (result.outcome == Outcome::not_found) {
    const std::string_view field = result.step == OfficeStep::name ? "事業所名" : "事業所の住所";
    log_info(logger, std::string(field) + " に該当する郵便番号がありません。");
    log_info(logger, "　" + std::string(address) + " | " + std::string(office_name));
    return;
  }
  log_info(logger, "該当する郵便番号が複数あります : " + std::string(office_name));
  for (const std::uint32_t id : result.rows) {
    const OfficeRow& row = index[id];
    log_info(logger, "　" + std::string(row.zipcode) + " | " + std::string(row.published_office_name) + " | " +
                         std::string(row.published_address));
  }
}

OfficeByCode find_office(const OfficeIndex& index, std::string_view zipcode) {
  const OfficeRowSpan rows = index.rows_with_zipcode(unicode::digits_only(zipcode));
  if (rows.size() > 1) return {Outcome::several, {}, {}};
  if (rows.empty()) return {Outcome::not_found, {}, {}};
  const OfficeRow& row = index[rows.front()];
  return {Outcome::found, std::string(row.address), std::string(row.office_name)};
}

}  // namespace tavoru::engine
