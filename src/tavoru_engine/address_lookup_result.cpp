// The results every lookup step gives, and the log lines written from them.
#include "tavoru_engine/address_lookup.h"

namespace tavoru::engine {

// A found result carries the row's postal code and no note to log.
AddressLookupResult AddressLookup::found(std::uint32_t row, AddressStep step) const {
  return {Outcome::found, std::string(index_[row].zipcode), step, {}};
}

// rows must not be empty. Rows that all share the first row's code give that first row as the
// answer; any code differing gives several, whose note lists logged_rows rather than rows.
AddressLookupResult AddressLookup::decide(const RowIds& rows, AddressStep step, const RowIds& logged_rows) const {
  const std::string_view first = index_[rows.front()].zipcode;
  for (const std::uint32_t id : rows) {
    if (index_[id].zipcode != first) return several(step, logged_rows);
  }
  return found(rows.front(), step);
}

AddressLookupResult AddressLookup::several(AddressStep step, RowIds logged_rows) {
  return {Outcome::several, {}, step, {{NoteKind::several_codes, std::move(logged_rows)}}};
}

AddressLookupResult AddressLookup::not_found(AddressStep step) {
  // The note lists no rows, so its log shows only the heading and the address.
  return {Outcome::not_found, {}, step, {{NoteKind::not_found, {}}}};
}

void log_address_lookup(const Logger& logger, const AddressIndex& index, std::string_view address,
                        const AddressLookupResult& result) {
  // Each note logs its heading with the address, then one line per row as code : address.
  if (!logger) return;
  for (const LookupNote& note : result.notes) {
    std::string heading;
    switch (note.kind) {
      case NoteKind::several_codes: heading = "該当する郵便番号が複数あります： "; break;
      case NoteKind::catch_all: heading = "「町域」に該当がない住所の郵便番号です： "; break;
      case NoteKind::not_found: heading = "該当する郵便番号が見つかりませんでした： "; break;
    }
    log_info(logger, heading + std::string(address));
    for (const std::uint32_t id : note.rows) {
      const AddressRow& row = index[id];
      log_info(logger, std::string(row.zipcode) + " : " + std::string(row.address));
    }
  }
}

}  // namespace tavoru::engine
