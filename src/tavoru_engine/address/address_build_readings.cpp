// The town readings of the address build: each row gets its town's reading, the
// readings kept once per town, for the lookup to read kana written for a town's kanji.
#include "tavoru_engine/address/address_build_stages.h"

namespace tavoru::engine {

void add_town_readings(const BaseRows& base_rows, AddressIndex::Parts& parts) {
  parts.readings.clear();
  std::string_view previous;
  for (std::size_t i = 0; i < base_rows.size(); ++i) {
    AddressRow& row = parts.rows[i];
    const std::string_view reading = base_rows[i].reading;
    // A 字 taken out of the name (栗沢町万字 → 栗沢町万) leaves a name the reading no longer
    // follows character by character.
    if (reading.empty() || row.town_area_no_aza != row.town_area) continue;
    // The rows of a town follow one another and share the stored text.
    if (reading.data() != previous.data() || reading.size() != previous.size()) {
      parts.readings.push_back(reading);
      previous = reading;
    }
    row.reading = static_cast<std::uint32_t>(parts.readings.size());
  }
}

}  // namespace tavoru::engine
