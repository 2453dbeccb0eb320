// Address → postal code: reading the text once into its parts. Everything the
// steps decide from is read here; no step normalises or cuts the text again.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/number_part.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The number of the last numbered 条 of a place the house-number cut keeps it in (北1条西 → 1).
std::optional<std::uint32_t> jyo_of_place(std::string_view place) {
  std::optional<std::uint32_t> jyo;
  for (std::size_t at = place.find("条"); at != std::string_view::npos; at = place.find("条", at + 1)) {
    std::size_t start = at;
    while (start > 0 && utf8::is_ascii_digit(place[start - 1])) --start;
    if (start == at) continue;
    std::size_t i = start;
    jyo = read_digits(place, i);
  }
  return jyo;
}

// The building, floor and room written after the number part (text, which begins
// with listed_name when the index knows the building), and what is left unread.
BuildingPart read_building(std::string_view text, const ParsedAddress::ListedBuilding* listed, std::string& unread) {
  static const Regex floor_pattern("(地下|[Bb])?(\\d+)(?:[Ff]|階)");
  static const Regex room_pattern("(\\d+)号室");
  BuildingPart out;
  std::size_t name_end = text.size();
  std::size_t read_to = 0;
  if (listed != nullptr) {
    out.name = listed->building->name;
    read_to = name_end = out.name.size();
  }
  Match m;
  if (floor_pattern.search(text, &m, read_to)) {
    // A floor below ground is B and its number, as B1F is written.
    std::string floor(m.group(1).empty() ? 0 : 1, 'B');
    floor.append(m.group(2));
    out.floor = std::move(floor);
    name_end = std::min(name_end, m.begin());
    read_to = m.end();
  }
  if (room_pattern.search(text, &m, read_to)) {
    out.room = m.group(1);
    name_end = std::min(name_end, m.begin());
    read_to = m.end();
  }
  if (listed == nullptr) {
    out.name = text.substr(0, name_end);
    read_to = std::max(read_to, name_end);
    // Digits alone after the number part are a room written without 号室 (2-7-2-405).
    if (out.room.empty() && !out.name.empty() && std::ranges::all_of(out.name, utf8::is_ascii_digit)) {
      out.room = std::move(out.name);
      out.name.clear();
    }
  } else if (!listed->floor_label.empty()) {
    // The floor its rows are chosen by, read where digits end the name (サンシャイン60 12階).
    out.floor = listed->floor_label.substr(0, listed->floor_label.size() - std::string_view("階").size());
  }
  unread += text.substr(read_to);
  return out;
}

}  // namespace

ParsedAddress AddressLookup::read(std::string_view address) const { return read(address, ReadDepth::whole); }

ParsedAddress AddressLookup::read(std::string_view address, ReadDepth depth) const {
  ParsedAddress parsed = read_one(address, depth);
  if (depth == ReadDepth::whole) parsed.numeral_name_end_readings = read_numeral_readings(address, depth);
  parsed.numeral_readings_read = depth == ReadDepth::whole;
  return parsed;
}

void AddressLookup::read_other_names(ParsedAddress& p) const {
  const auto add = [&](std::string_view name, MunicipalityFound how) {
    // As the records write it, with the prefecture when the text has it.
    const std::string_view written = p.prefecture.empty() ? name.substr(index_.pref_name_length(name)) : name;
    p.municipalities.push_back({std::string(written), how, index_.rows_with_pref_city(name)});
  };
  if (const std::optional<OtherName> former = former_municipality_name(p.text)) {
    for (const std::string_view name : former->municipalities) add(name, MunicipalityFound::former_name);
  }
  if (const std::optional<OtherName> city = city_of_wards(p.text)) {
    const std::string_view rest = std::string_view(p.text).substr(city->pref.size() + city->name.size());
    // A ward written after the city is that ward alone.
    if (const std::string_view ward = ward_written_after(*city, rest).first; !ward.empty()) {
      add(ward, MunicipalityFound::ward_left_out);
    } else {
      for (const std::string_view name : city->municipalities) add(name, MunicipalityFound::ward_left_out);
    }
  }
}

std::vector<ParsedAddress> AddressLookup::read_numeral_readings(std::string_view address, ReadDepth depth) const {
  std::vector<ParsedAddress> out;
  for (const std::string& reading : numeral_name_end_readings(address)) out.push_back(read_one(reading, depth));
  return out;
}

ParsedAddress AddressLookup::read_one(std::string_view address, ReadDepth depth) const {
  ParsedAddress p;
  if (depth == ReadDepth::whole) p.written = address;
  address = without_written_postal_code(address);
  p.written_as_kyoto = starts_with_kyoto(address);
  p.normalized = normalize_address(address, Banchi::kept);
  p.listed_buildings[0] = listed_building(p.normalized);
  // A lookup needs the normalised text no further: it is written in full in place.
  Completion municipality =
      complete_municipality(depth == ReadDepth::whole ? p.normalized : std::move(p.normalized));
  p.text = std::move(municipality.address);
  put_as_listed(p.text, municipality.municipality, municipality.municipality_bytes);
  p.municipality_written_short = municipality.completed;
  p.shared_municipality_rows = std::move(municipality.shared_rows);
  p.short_name_lists_no_town = municipality.short_name_unlisted;
  if (municipality.completed) {
    // Written in full, the address may be a building's, or a Kyoto ward's with its junction forms.
    p.text = normalize_kyoto_junctions(p.text);
    p.listed_buildings[1] = listed_building(p.text);
  }
  // Found while completing the name: the town candidates need not look for it again.
  p.listed_municipality = municipality.municipality;
  p.listed_municipality_bytes = municipality.municipality_bytes;
  p.place = house_number_remover().remove(p.text, false);
  if (depth == ReadDepth::for_steps) return p;

  p.prefecture = p.text.substr(0, index_.pref_name_length(p.text));
  TownAreaCandidates towns =
      p.listed_municipality.empty()
          ? town_area_candidates(p.text)
          : town_area_candidates(p.text, p.listed_municipality,
                                 std::string_view(p.text).substr(0, p.listed_municipality_bytes));
  if (!towns.municipality.empty()) {
    p.municipalities.push_back({std::string(towns.municipality_name),
                                p.municipality_written_short ? MunicipalityFound::county_or_prefecture_left_out
                                                             : MunicipalityFound::written_in_full,
                                towns.municipality});
  }
  if (p.municipalities.empty()) read_other_names(p);
  p.town_text = std::move(towns.town_area);
  p.towns.reserve(towns.rows.size());
  for (const std::uint32_t id : towns.rows) {
    p.towns.push_back({id, static_cast<std::uint32_t>(index_[id].town_area_no_aza.size())});
  }
  p.towns_read = true;

  // The number part ends where a building the index knows begins; a name that
  // begins inside the place (梅田タワー60) leaves no number part.
  const ParsedAddress::ListedBuilding* listed = nullptr;
  for (const ParsedAddress::ListedBuilding& b : p.listed_buildings) {
    if (b.building != nullptr && listed == nullptr) listed = &b;
  }
  const std::string_view text = p.text;
  const std::size_t building_at = listed != nullptr ? text.find(listed->building->name) : std::string_view::npos;
  if (building_at == std::string_view::npos) listed = nullptr;
  const std::size_t numbers_end = listed != nullptr ? std::max(building_at, p.place.size()) : text.size();
  p.number_text = text.substr(p.place.size(), numbers_end - p.place.size());
  const std::string numbers = convert_house_numerals(p.number_text);
  std::size_t read_to = 0;
  p.numbers = read_number_part(numbers, read_to);
  if (!p.numbers.jyo) p.numbers.jyo = jyo_of_place(p.place);
  if (listed != nullptr) {
    p.rest = numbers.substr(read_to);
    p.building = read_building(text.substr(building_at), listed, p.rest);
  } else {
    p.building = read_building(std::string_view(numbers).substr(read_to), nullptr, p.rest);
  }
  return p;
}

}  // namespace tavoru::engine
