// Address → postal code: the steps in the order they are tried over one
// reading of the address, and the readings tried in turn.
#include "tavoru_engine/address/address_lookup.h"

#include <algorithm>
#include <iterator>

#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

// The first step that decides answers; the last always does. A town step
// reads the town reading (lookup.town): the text as written, or with 町
// toggled at the end of its place, where only that place is listed.
const AddressLookup::StepEntry AddressLookup::kSteps[] = {
    // ビル名12階: a building published floor by floor (address_lookup_buildings.cpp)
    {"building", &AddressLookup::by_building, false},
    // 府中市 with a town two cities of that name list: several codes (address_lookup_municipality.cpp)
    {"shared_municipality", &AddressLookup::by_shared_municipality, false},
    // 北区 with a town none of the wards of that name lists: not found (address_lookup_municipality.cpp)
    {"short_name_unlisted", &AddressLookup::by_short_name_unlisted, false},
    // 千代田区千代田1-1: the place equals rows'; 3-5-2 after it read as 3丁目 (address_lookup_town.cpp)
    {"exact_place", &AddressLookup::by_exact_place, true},
    // 京都市中京区蛸薬師通…町通: a street of the whole ward, its catch-all row (address_lookup_kyoto.cpp)
    {"kyoto_ward_street", &AddressLookup::by_kyoto_ward_street, true},
    // 脇町上ノ原: a town and its koaza spelling as much as a longer town: either (address_lookup_town.cpp)
    {"town_and_koaza", &AddressLookup::by_town_and_koaza, true},
    // 磯鶏石﨑 after the listed 磯鶏, 四方1番町 after 四方: a longer town written with
    // variants (address_lookup_town_variants.cpp)
    {"longer_town_with_variants", &AddressLookup::by_longer_town_with_variants, true},
    // 新田西北5: the longest listed town, its rows told apart by chome, lots, 大字 or koaza
    // (address_lookup_town.cpp, address_lookup_numbers.cpp)
    {"longest_town", &AddressLookup::by_longest_town, true},
    // 髙田, 9番丁, 木之本石道: no listed town begins the text, one written differently
    // does (address_lookup_town_variants.cpp)
    {"town_written_differently", &AddressLookup::by_town_written_differently, true},
    // 市名123: block numbers right after a municipality listed as "*" (address_lookup_municipality.cpp)
    {"block_number_after_municipality", &AddressLookup::by_block_number_after_municipality, true},
    // 加賀市山中町下谷町, 奥州市水沢区東町: a municipality merged into the one found, written
    // after it (address_lookup_other_names.cpp)
    {"former_area_in_municipality", &AddressLookup::by_former_area_in_municipality, true},
    // 鳥ヶ辻 for 烏ケ辻, 能登島鰀目町 for 能登島えの目町: the one listed town the text is a
    // spelling of; it gives way to a town the numeral readings find (address_lookup_spelling.cpp)
    {"spelling", &AddressLookup::by_spelling, true},
    // 無名町1: a town the data does not list, the municipality's catch-all rows (address_lookup_municipality.cpp)
    {"municipality_catch_all", &AddressLookup::by_municipality_catch_all, true},
    // 香取郡小見川町小見川: a former municipality's name (address_lookup_other_names.cpp)
    {"former_municipality", &AddressLookup::by_former_municipality, false},
    // 浜松市東区半田山, 岡山市表町, 横浜鶴見区: a city's wards (address_lookup_other_names.cpp)
    {"ward_left_out", &AddressLookup::by_ward_left_out, false},
    // 無名区本町1: no municipality (address_lookup_municipality.cpp)
    {"no_municipality", &AddressLookup::by_no_municipality, false},
};
// After it: every town step's answer passes kyoto_street (address_lookup_kyoto.cpp), which
// refines a Kyoto ward's catch-all code by the street description the text ends with.

AddressLookupResult AddressLookup::find(std::string_view address) const {
  return find(read(address, ReadDepth::for_steps), address);
}

AddressLookupResult AddressLookup::find(const ParsedAddress& parsed) const { return find(parsed, parsed.written); }

AddressLookupResult AddressLookup::find(const ParsedAddress& parsed, std::string_view written) const {
  Result result = run_steps(parsed);
  const auto last_resort = [](AddressStep step) {
    return step == AddressStep::municipality_catch_all || step == AddressStep::one_character_slip ||
           step == AddressStep::kana_written_in_kanji;
  };
  if (!last_resort(result.step)) return result;
  // A town's name may end in a numeral the lot number seemed to begin with (古豊千四十四番地):
  // a listed town read that way answers before a spelling and the catch-all.
  const std::vector<ParsedAddress> unread =
      parsed.numeral_readings_read ? std::vector<ParsedAddress>{} : read_numeral_readings(written, ReadDepth::for_steps);
  const std::vector<ParsedAddress>& readings = parsed.numeral_readings_read ? parsed.numeral_name_end_readings : unread;
  for (std::size_t n = 0; n < readings.size(); ++n) {
    Result r = run_steps(readings[n]);
    if (r.outcome == Outcome::found && !last_resort(r.step)) {
      r.reading = n + 1;
      return r;
    }
  }
  return result;
}

AddressLookupResult AddressLookup::run_steps(const ParsedAddress& parsed) const {
  Lookup lookup(parsed, true);
  return run_steps(lookup);
}

AddressLookupResult AddressLookup::run_steps(Lookup& lookup) const {
  // Found once: every lookup runs the steps at least once.
  static const auto first_town_step =
      std::find_if(std::begin(kSteps), std::end(kSteps), [](const StepEntry& s) { return s.reads_town; });
  for (auto step = std::begin(kSteps); step != std::end(kSteps); ++step) {
    std::optional<Result> r = (this->*step->decide)(lookup);
    if (!step->reads_town) {
      if (r) return std::move(*r);
      continue;
    }
    // Where only the place with 町 toggled is listed, the text as written answers only as a
    // listed town written differently (富任 is 冨任, not 富任町); whatever else its town steps
    // end with, they read the toggled text instead.
    const bool reading_ends = r || !std::next(step)->reads_town;
    // So does a slip of a town that reaches past the place (東5未北 for 東5線北, the place
    // ending at 東): the toggled text would read what follows as house numbers (東町 5…).
    const bool variant_answer =
        r && r->outcome == Outcome::found &&
        (r->step == AddressStep::town_written_differently ||
         (r->step == AddressStep::one_character_slip && r->row &&
          index_[*r->row].match_length > utf8::length(lookup.as_written.place)));
    if (reading_ends && !variant_answer && lookup.town == &lookup.as_written && cho_toggled_listed(lookup)) {
      lookup.town = &*lookup.cho_toggled;
      step = std::prev(first_town_step);
      continue;
    }
    if (r) return kyoto_street(lookup.parsed, std::move(*r));
  }
  return not_found(AddressStep::municipality);  // not reached: the last step always decides
}

}  // namespace tavoru::engine
