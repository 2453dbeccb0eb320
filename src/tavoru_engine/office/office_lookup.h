#pragma once
// The office lookups in both directions. A lookup keeps no state between
// calls, so any number of threads may look up in one OfficeIndex at once.
#include <string>
#include <string_view>

#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"
#include "tavoru_engine/office/office_index.h"

namespace tavoru::engine {

// The test that decided an office lookup.
enum class OfficeStep {
  name,        // the name's characters: no office (or the name is empty)
  address,     // the address's characters among the offices of that name
  one_code,    // several offices left, all with one code
  exact_name,  // several offices left, those named exactly as given with one code
};

struct OfficeLookupResult {
  Outcome outcome = Outcome::not_found;
  std::string code;  // seven digits as published, when found
  OfficeStep step = OfficeStep::name;
  std::vector<std::uint32_t> rows;  // the offices left, when several
};

// Office name and address → postal code (index built for address_to_code).
// Offices of the municipality the address begins with are candidates when the
// characters of one name all occur in the other; the address, again by its
// characters, then tells candidates apart, and among several left an office
// named exactly as given wins.
OfficeLookupResult find_office_code(const OfficeIndex& index, std::string_view address, std::string_view office_name);

// Whether address is the office's at row (index built for address_to_code):
// the same character test that tells offices apart by their address.
bool office_address_fits(const OfficeIndex& index, std::uint32_t row, std::string_view address);

// The log lines of an office lookup that found no single code.
void log_office_lookup(const Logger& logger, const OfficeIndex& index, std::string_view address,
                       std::string_view office_name, const OfficeLookupResult& result);

struct OfficeByCode {
  Outcome outcome = Outcome::not_found;
  std::string address;  // published form, when found
  std::string office_name;
};

// Postal code → the one office with that code (index built for code_to_address).
OfficeByCode find_office(const OfficeIndex& index, std::string_view zipcode);

}  // namespace tavoru::engine
