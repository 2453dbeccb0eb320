// Address → postal code: a building published floor by floor, answered by the
// row of the floor the address names.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

ParsedAddress::ListedBuilding AddressLookup::listed_building(std::string_view address) const {
  static const Regex floor_pattern("[^下](\\d+)[Ff階]");
  // B1F, B2, B1階, 地下1階, 地階: a floor below ground, published as one row.
  static const Regex basement_pattern("(?<![A-Za-z])[Bb]\\d|地下|地階");
  // Buildings come grouped by town address, and few addresses hold any of
  // them: only the names at the town addresses the address holds are tested.
  const std::vector<Building>& buildings = index_.buildings();
  const std::vector<std::uint32_t> runs = index_.building_runs_in(address);
  if (runs.empty()) return {};
  const auto named_in = [&](std::string_view text, auto name_of) {
    for (const std::uint32_t run : runs) {
      for (std::size_t b = run; b < buildings.size() && buildings[b].address == buildings[run].address; ++b) {
        if (utf8::contains(text, name_of(buildings[b]))) return &buildings[b];
      }
    }
    return static_cast<const Building*>(nullptr);
  };
  const Building* building = named_in(address, [](const Building& b) -> std::string_view { return b.name; });
  // A name written with a variant character (髙島屋 for 高島屋) is matched as town names
  // are: both folded. Tried only where the name as written is no building's.
  std::string folded_text;
  std::string written_name;  // the name as the text writes it, where not as listed
  if (building == nullptr && has_folded_form(address)) {
    folded_text = fold_town_writing(address);
    building = named_in(folded_text, [](const Building& b) { return fold_town_writing(b.name); });
    if (building != nullptr) {
      written_name = fold_town_writing(building->name);
      address = folded_text;
    }
  }
  // A name written with ビル for its ビルディング (丸の内ビル for 丸の内ビルディング), as lists shorten
  // it: the longest such name that begins a word of the text (新東京ビル is no 東京ビル), after the
  // number part or a space.
  if (building == nullptr) {
    static constexpr std::string_view kLong = "ビルディング";
    static constexpr std::string_view kShort = "ビル";
    for (const std::uint32_t run : runs) {
      for (std::size_t b = run; b < buildings.size() && buildings[b].address == buildings[run].address; ++b) {
        const std::string& name = buildings[b].name;
        const std::size_t at = name.find(kLong);
        if (at == std::string::npos) continue;
        std::string short_name = name.substr(0, at);
        short_name.append(kShort).append(name, at + kLong.size());
        if (short_name.size() <= written_name.size()) continue;
        for (std::size_t found = address.find(short_name); found != std::string_view::npos;
             found = address.find(short_name, found + 1)) {
          std::size_t before = found;
          const char32_t previous = found == 0 ? U' ' : utf8::previous(address, before);
          // After a number's word (3番1号丸の内ビル) as after a digit or a space.
          if (!unicode::is_kana_or_ideograph(previous) ||
              std::u32string_view(U"号番地目").find(previous) != std::u32string_view::npos) {
            building = &buildings[b];
            written_name = std::move(short_name);
            break;
          }
        }
      }
    }
  }
  if (building == nullptr || building->floor_rows.empty()) return {};
  const std::string_view name = written_name.empty() ? std::string_view(building->name) : std::string_view(written_name);

  // The floor is read after the building's name first, so that digits that end
  // the name (サンシャイン60) never join the floor number.
  Match m;
  ParsedAddress::ListedBuilding out{building, {}};
  const std::size_t name_at = address.find(name);
  std::size_t last_char = name_at + name.size();
  while (last_char > name_at && (static_cast<unsigned char>(address[last_char - 1]) & 0xC0) == 0x80) --last_char;
  if (last_char > name_at) --last_char;
  // A basement is read only after the name: a name may end in B (…タワーB 7F).
  const bool basement = basement_pattern.contains(address.substr(name_at + name.size()));
  // A basement leaves the label empty: the 地階・階層不明 row below.
  if (!basement && (floor_pattern.search(address.substr(last_char), &m) || floor_pattern.search(address, &m))) {
    out.floor_label = std::string(m.group(1)) + "階";
  }
  return out;
}

std::optional<AddressLookupResult> AddressLookup::by_building(Lookup& lookup) const {
  for (const ParsedAddress::ListedBuilding& listed : lookup.parsed.listed_buildings) {
    if (listed.building == nullptr) continue;
    const RowIds& floor_rows = listed.building->floor_rows;
    RowIds kept;
    if (!listed.floor_label.empty()) {
      kept = select(floor_rows, [&](const AddressRow& r) { return r.koaza == listed.floor_label; });
    }
    if (kept.empty()) kept = select(floor_rows, [](const AddressRow& r) { return r.koaza == "地階・階層不明"; });
    if (kept.empty()) continue;
    // Several rows: the building's own name is the shortest town area among them.
    const auto shortest = std::min_element(kept.begin(), kept.end(), [&](std::uint32_t a, std::uint32_t b) {
      return utf8::length(index_[a].town_area) < utf8::length(index_[b].town_area);
    });
    return found(*shortest, AddressStep::building);
  }
  return std::nullopt;
}

}  // namespace tavoru::engine
