// Address → postal code: the steps in the order they are tried over one
// reading of the address, and the readings tried in turn.
#include "tavoru_engine/address/address_lookup.h"

namespace tavoru::engine {

// The first step that decides answers; the last always does.
const AddressLookup::StepEntry AddressLookup::kSteps[] = {
    // ビル名12階: a building published floor by floor (address_lookup_buildings.cpp)
    {"building", &AddressLookup::by_building},
    // 府中市 with a town two cities of that name list: several codes (address_lookup_municipality.cpp)
    {"shared_municipality", &AddressLookup::by_shared_municipality},
    // 北区 with a town none of the wards of that name lists: not found (address_lookup_municipality.cpp)
    {"short_name_unlisted", &AddressLookup::by_short_name_unlisted},
    // The place as written, with 町 toggled, then the municipality's towns and their
    // numbers, and Kyoto's streets (address_lookup_town.cpp)
    {"place_or_town", &AddressLookup::by_place_or_town},
};

// A text no step found a municipality in may name one otherwise than the records do.
const AddressLookup::StepEntry AddressLookup::kNoMunicipalitySteps[] = {
    // 香取郡小見川町小見川: a former municipality's name (address_lookup_other_names.cpp)
    {"former_municipality", &AddressLookup::by_former_municipality},
    // 浜松市東区半田山, 岡山市表町, 横浜鶴見区: a city's wards (address_lookup_other_names.cpp)
    {"ward_left_out", &AddressLookup::by_ward_left_out},
};

AddressLookupResult AddressLookup::find(std::string_view address) const {
  return find(read(address, ReadDepth::for_steps), address);
}

AddressLookupResult AddressLookup::find(const ParsedAddress& parsed) const { return find(parsed, parsed.written); }

AddressLookupResult AddressLookup::find(const ParsedAddress& parsed, std::string_view written) const {
  Result result = find_reading(parsed);
  if (result.step != AddressStep::municipality_catch_all) return result;
  // A town's name may end in a numeral the lot number seemed to begin with (古豊千四十四番地):
  // a listed town read that way answers before the catch-all.
  const std::vector<ParsedAddress> unread =
      parsed.numeral_readings_read ? std::vector<ParsedAddress>{} : read_numeral_readings(written, ReadDepth::for_steps);
  const std::vector<ParsedAddress>& readings = parsed.numeral_readings_read ? parsed.numeral_name_end_readings : unread;
  for (std::size_t n = 0; n < readings.size(); ++n) {
    Result r = find_reading(readings[n]);
    if (r.outcome == Outcome::found && r.step != AddressStep::municipality_catch_all) {
      r.reading = n + 1;
      return r;
    }
  }
  return result;
}

AddressLookupResult AddressLookup::find_reading(const ParsedAddress& parsed) const {
  Result result = run_steps(parsed);
  if (result.outcome != Outcome::not_found || result.step != AddressStep::municipality ||
      parsed.short_name_lists_no_town) {
    return result;
  }
  for (const StepEntry& step : kNoMunicipalitySteps) {
    if (auto r = (this->*step.decide)(parsed)) return std::move(*r);
  }
  return result;
}

AddressLookupResult AddressLookup::run_steps(const ParsedAddress& parsed) const {
  for (const StepEntry& step : kSteps) {
    if (auto r = (this->*step.decide)(parsed)) return std::move(*r);
  }
  return not_found(AddressStep::municipality);  // not reached: the last step always decides
}

}  // namespace tavoru::engine
