#pragma once
// The office lookups in both directions. A lookup keeps no state between
// calls, so any number of threads may look up in one OfficeIndex at once.
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"
#include "tavoru_engine/office/office_index.h"

namespace tavoru::engine {

// The test that decided an office lookup.
enum class OfficeStep {
  name,           // no office of that name (or the name is empty)
  address,        // offices of that name, none at the address; or the one office left
  one_code,       // several offices left, all with one code
  first_code,     // one office left with several codes: the first that is not a post-office box
  most_specific,  // offices whose names begin the written name: the longest
  head_office,    // a bare organisation name: its 本部 or 事務局 office
  several,        // several offices with different codes left
};

struct OfficeLookupResult {
  Outcome outcome = Outcome::not_found;
  std::string code;  // seven digits as published, when found
  OfficeStep step = OfficeStep::name;
  std::vector<std::uint32_t> rows;  // the offices left, when several
};

// Office name and address → postal code (index built for address_to_code).
// Among the offices of the municipality the address begins with, those at the
// address (the same town, lot numbers that agree) whose name matches, the
// closest match first: the name as written; without legal forms and bracket
// notes; another name it stands for (a note, a unit of a list, an alias); an
// office named as the head of the written name, at the same lot; an office
// whose name begins with the written one; the operating 学園/学院 of a school,
// at the same lot. A name of three characters or fewer must match exactly, and
// a name that is a station or a place of the address begins no office's name.
OfficeLookupResult find_office_code(const OfficeIndex& index, std::string_view address, std::string_view office_name);

// Whether address is the office's at row (index built for address_to_code):
// the same test of town and lot numbers that tells offices apart by their address.
bool office_address_fits(const OfficeIndex& index, std::uint32_t row, std::string_view address);

// The log lines of an office lookup that found no single code: the fields
// that found nothing, or the candidate offices of "***".
std::vector<std::string> office_lookup_log_lines(const OfficeIndex& index, std::string_view address,
                                                 std::string_view office_name, const OfficeLookupResult& result);
// Writes those lines.
void log_office_lookup(const Logger& logger, const OfficeIndex& index, std::string_view address,
                       std::string_view office_name, const OfficeLookupResult& result);

// The distinct codes of the offices left by a "***" lookup, in table order.
std::vector<std::string> office_candidate_codes(const OfficeIndex& index, const OfficeLookupResult& result);

struct OfficeByCode {
  Outcome outcome = Outcome::not_found;
  std::string address;  // published form, when found
  std::string office_name;
};

// Postal code → the one office with that code (index built for code_to_address).
OfficeByCode find_office(const OfficeIndex& index, std::string_view zipcode);

}  // namespace tavoru::engine
