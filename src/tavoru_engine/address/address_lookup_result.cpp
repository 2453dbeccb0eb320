// The results every lookup step gives, and the log lines written from them.
#include "tavoru_engine/address/address_lookup.h"

#include <algorithm>

namespace tavoru::engine {

// The code is copied from the row's zipcode, and the result carries no notes.
AddressLookupResult AddressLookup::found(std::uint32_t row, AddressStep step) const {
  return {Outcome::found, std::string(index_[row].zipcode), row, step, {}};
}

// Expects rows to be non-empty, since it reads rows.front(). The result is found only when every
// row shares the first row's zipcode, for example rows with codes A, A, A give found at the first
// row. A single differing code, as in A, A, B, gives several. That several result carries
// logged_rows, which may differ from rows.
AddressLookupResult AddressLookup::decide(const RowIds& rows, AddressStep step, const RowIds& logged_rows) const {
  const std::string_view first = index_[rows.front()].zipcode;
  for (const std::uint32_t id : rows) {
    if (index_[id].zipcode != first) return several(step, logged_rows);
  }
  return found(rows.front(), step);
}

// The result has no code and no row. Its single several_codes note holds logged_rows so that
// candidate_codes and the log lines can list them.
AddressLookupResult AddressLookup::several(AddressStep step, RowIds logged_rows) {
  return {Outcome::several, {}, std::nullopt, step, {{NoteKind::several_codes, std::move(logged_rows)}}};
}

// The not_found note holds no rows, so the log shows only its heading line.
AddressLookupResult AddressLookup::not_found(AddressStep step) {
  return {Outcome::not_found, {}, std::nullopt, step, {{NoteKind::not_found, {}}}};
}

// Names each step for display. A value outside the listed cases falls through the switch to an
// empty view.
std::string_view address_step_name(AddressStep step) {
  switch (step) {
    case AddressStep::building: return "建物の階";
    case AddressStep::exact_place: return "町域一致";
    case AddressStep::chome_of_block_number: return "番地から丁目";
    case AddressStep::municipality: return "市区町村なし";
    case AddressStep::kyoto_ward_street: return "京都の通り名（区全体）";
    case AddressStep::longest_town_area: return "町域一致（最長）";
    case AddressStep::chome: return "丁目";
    case AddressStep::house_number_range: return "番地範囲";
    case AddressStep::oaza: return "大字";
    case AddressStep::koaza: return "小字";
    case AddressStep::without_koaza: return "小字なし";
    case AddressStep::block_number_after_municipality: return "市区町村の次に番地";
    case AddressStep::municipality_catch_all: return "町域に掲載なし";
    case AddressStep::kyoto_street: return "京都の通り名";
    case AddressStep::town_written_differently: return "町域の異表記";
    case AddressStep::one_character_slip: return "町域の誤記";
    case AddressStep::kana_written_in_kanji: return "町域のかな漢字";
    case AddressStep::shared_municipality: return "同名の市区町村";
    case AddressStep::ward_left_out: return "区の省略・旧区名";
    case AddressStep::former_municipality: return "旧市町村名";
  }
  return {};
}

// Gathers zipcodes only from several_codes notes, without duplicates, in the order they are first
// seen. For example, rows with codes A, B, A give [A, B].
std::vector<std::string> candidate_codes(const AddressIndex& index, const AddressLookupResult& result) {
  std::vector<std::string> codes;
  for (const LookupNote& note : result.notes) {
    if (note.kind != NoteKind::several_codes) continue;
    for (const std::uint32_t id : note.rows) {
      std::string code(index[id].zipcode);
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
    }
  }
  return codes;
}

// Each note gives one heading line followed by the address, then one "zipcode : address" line for
// each of its rows, in note order.
std::vector<std::string> address_lookup_log_lines(const AddressIndex& index, std::string_view address,
                                                  const AddressLookupResult& result) {
  std::vector<std::string> lines;
  for (const LookupNote& note : result.notes) {
    std::string heading;
    switch (note.kind) {
      case NoteKind::several_codes: heading = "該当する郵便番号が複数あります： "; break;
      case NoteKind::catch_all: heading = "「町域」に該当がない住所の郵便番号です： "; break;
      case NoteKind::not_found: heading = "該当する郵便番号が見つかりませんでした： "; break;
      case NoteKind::former_municipality: heading = "旧市町村名として読みました： "; break;
      case NoteKind::spelling: heading = "表記の違う町域として読みました： "; break;
    }
    lines.push_back(heading + std::string(address));
    for (const std::uint32_t id : note.rows) {
      const AddressRow& row = index[id];
      lines.push_back(std::string(row.zipcode) + " : " + std::string(row.address));
    }
  }
  return lines;
}

void log_address_lookup(const Logger& logger, const AddressIndex& index, std::string_view address,
                        const AddressLookupResult& result) {
  // With an empty logger, returning here means the lines are never built.
  if (!logger) return;
  for (const std::string& line : address_lookup_log_lines(index, address, result)) log_info(logger, line);
}

}  // namespace tavoru::engine
