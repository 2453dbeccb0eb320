#include "tavoru_engine/office/office_lookup.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "tavoru_engine/office/office_address.h"
#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using Rows = std::vector<std::uint32_t>;

// How an office's name matches the written one, the closest last.
enum class NameMatch {
  none,
  operator_name,  // the school's 学園/学院: 若葉学園 for 若葉高等学校
  same_head,      // the office's name begins with the written name's head: 若葉大学医学部 for 若葉大学 南キャンパス
  branch,         // the office's name begins with the written one: 若葉電機新宿店 for 若葉電機
  head,           // the office is named as the head of the written name (an organisation, or a
                  // company before one of its sites): 若葉大学 for 若葉大学 北キャンパス
  alternative,    // a bracket note, a unit of a list or an alias names it
  bare,           // the same without legal forms and bracket notes
  written,        // the same as written
};

// Names this long or shorter (after legal forms) match only an office named exactly so.
constexpr std::size_t kLongestShortName = 3;

// Organisations whose sites and sub-units are named after them (若葉大学 北キャンパス,
// 若葉大学 医学部): only these are matched by the head of a written name, so that
// a shop named after the mall that hosts it is not given the mall's code.
constexpr std::string_view kOrganisationEnds[] = {"大学", "大学院", "学校", "学園", "学院", "高校", "病院"};

// Words that end the name of one of a company's sites (山田商事 丸の内本社): the
// company's office at that lot is the one meant.
constexpr std::string_view kSiteEnds[] = {"本社", "支社", "本店", "支店", "営業所", "事業所",
                                          "工場", "本部", "事務所", "出張所"};

// An office named after an organisation and then this (若葉大学附属病院, 若葉大学付属高等学校)
// is an institution of its own, not one of the organisation's sites or units.
constexpr std::string_view kAffiliated = "付属";

// What an organisation's head office is called after its name.
constexpr std::string_view kHeadOfficeWords[] = {"本部", "事務局", "本社", "総務部"};

// A name that is a station's, or a place of the address, names no organisation of its own.
constexpr std::string_view kStationEnd = "駅";

struct Query {
  OfficeName name;
  OfficeAddress address;
  std::string town;  // the place after its municipality, as comparable_town gives it
  bool short_name = false;
  // Whether the name is a place's (names_a_place), found out when first needed.
  mutable std::optional<bool> names_place;
  bool organisation_head = false;  // head ends with one of kOrganisationEnds
  std::vector<std::string> operators;
};

// One town is the other with more of the place before it (a prefecture or
// municipality not told apart) or after it (a 字 name that one leaves out).
bool towns_agree(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  return b.ends_with(a) || b.starts_with(a);
}

bool contains(std::span<const std::string_view> list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}
bool contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}
template <std::size_t N>
bool holds_one_of(std::string_view text, const std::string_view (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return text.find(w) != std::string_view::npos; });
}
template <std::size_t N>
bool starts_with_one_of(std::string_view text, const std::string_view (&starts)[N]) {
  return std::any_of(std::begin(starts), std::end(starts), [&](std::string_view s) { return text.starts_with(s); });
}

// 若葉学園 and 若葉学院 for 若葉高等学校, and the stem alone where it is long
// enough to name an operator (若葉学舎 for 若葉学舎大学).
std::vector<std::string> operator_names(std::string_view head) {
  std::vector<std::string> out;
  for (const std::string_view end : kSchoolEnds) {
    if (!head.ends_with(end) || head.size() == end.size()) continue;
    const std::string stem(head.substr(0, head.size() - end.size()));
    for (const std::string_view word : kOperatorEnds) out.push_back(stem + std::string(word));
    if (utf8::length(stem) > kLongestShortName) out.push_back(stem);
    break;
  }
  return out;
}


// A station's name, or a name the address holds (the town, the municipality).
bool names_a_place(std::string_view bare, std::string_view normalized_address) {
  if (bare.ends_with(kStationEnd)) return true;
  // The address lost its 町 and の to normalisation.
  std::string as_in_address(bare);
  utf8::replace_all(as_in_address, "町", "");
  utf8::replace_all(as_in_address, "の", "");
  return !as_in_address.empty() && normalized_address.find(as_in_address) != std::string_view::npos;
}

bool names_place(const Query& q) {
  if (!q.names_place) q.names_place = names_a_place(q.name.bare, q.address.normalized);
  return *q.names_place;
}

NameMatch match_name(const Query& q, const OfficeRow& row, const OfficeKeys& k) {
  if (legal_forms_differ(q.name.legal_forms, k.legal_forms)) return NameMatch::none;
  if (q.name.written == row.office_name) return NameMatch::written;
  if (q.name.bare.empty()) return NameMatch::none;
  if (q.name.bare == k.bare_name) return NameMatch::bare;
  if (q.short_name) return NameMatch::none;
  for (const std::string& alternative : q.name.alternatives) {
    if (alternative == k.bare_name || contains(k.alternatives, alternative)) return NameMatch::alternative;
  }
  if (contains(k.alternatives, q.name.bare) || contains(k.aliases, q.name.bare) || contains(q.name.notes, k.bare_name)) {
    return NameMatch::alternative;
  }
  if (q.name.bare.size() > k.bare_name.size() && q.name.bare.starts_with(k.bare_name) &&
      utf8::length(k.bare_name) > kLongestShortName &&
      (holds_one_of(k.bare_name, kOrganisationEnds) || ends_with_one_of(q.name.bare, kSiteEnds))) {
    return NameMatch::head;
  }
  if (k.bare_name.size() > q.name.bare.size() && k.bare_name.starts_with(q.name.bare) && !names_place(q) &&
      !k.bare_name.substr(q.name.bare.size()).starts_with(kAffiliated)) {
    return NameMatch::branch;
  }
  if (q.organisation_head && q.name.head.size() < q.name.bare.size() &&
      ((k.bare_name.starts_with(q.name.head) && !k.bare_name.substr(q.name.head.size()).starts_with(kAffiliated)) ||
       contains(k.aliases, q.name.head))) {
    return NameMatch::same_head;
  }
  if (contains(q.operators, k.bare_name)) return NameMatch::operator_name;
  return NameMatch::none;
}

// The same town, lot numbers that agree, and no other post-office box.
bool at_address(const Query& q, const OfficeKeys& k) {
  return lots_agree(q.address.lot, k.lot) && towns_agree(q.town, k.town) &&
         (q.address.box.empty() || k.box.empty() || q.address.box == k.box);
}

// An office matched through the head or the operator of the written name must
// be at the lot written, unless neither address has one.
bool needs_the_lot(NameMatch match) {
  return match == NameMatch::head || match == NameMatch::same_head || match == NameMatch::operator_name;
}
bool lot_written(const Query& q, const OfficeKeys& k) { return !q.address.lot.empty() || k.lot.empty(); }

// The code all rows share; empty when there are none or they differ.
std::string_view common_code(const OfficeIndex& index, const Rows& rows) {
  if (rows.empty()) return {};
  const std::string_view first = index[rows.front()].zipcode;
  for (const std::uint32_t id : rows) {
    if (index[id].zipcode != first) return {};
  }
  return first;
}

template <class Keep>
Rows kept(const Rows& rows, Keep keep) {
  Rows out;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), keep);
  return out;
}

OfficeLookupResult found(std::string_view code, OfficeStep step) { return {Outcome::found, std::string(code), step, {}}; }
OfficeLookupResult not_found(OfficeStep step) { return {Outcome::not_found, {}, step, {}}; }

// One office listed with several codes (the same name at the same place, its
// codes numbered by the data): its first code that is not a post-office box.
// Offices the data does not number as one office's codes stay apart.
std::string_view first_code_of_one_office(const OfficeIndex& index, const Rows& rows) {
  const std::uint32_t first = rows.front();
  for (const std::uint32_t id : rows) {
    if (index[id].office_name != index[first].office_name || index.keys(id).town != index.keys(first).town ||
        index.keys(id).lot != index.keys(first).lot) {
      return {};
    }
  }
  const OfficeRow* best = nullptr;
  for (const std::uint32_t id : rows) {
    const OfficeRow& row = index[id];
    if (row.po_box) continue;
    if (row.code_order == 0) return {};
    if (best == nullptr || row.code_order < best->code_order) best = &row;
  }
  return best != nullptr ? best->zipcode : std::string_view();
}

// Rows matched by the best kind of match, and by each weaker kind (to fall back on).
using RowsByMatch = std::array<Rows, static_cast<std::size_t>(NameMatch::written) + 1>;

// Several offices left with different codes: the one office the written name means, if any.
OfficeLookupResult decide(const OfficeIndex& index, const Query& q, const RowsByMatch& by_match, NameMatch match) {
  const Rows& rows = by_match[static_cast<std::size_t>(match)];
  if (rows.size() == 1) return found(index[rows.front()].zipcode, OfficeStep::address);
  if (const std::string_view code = common_code(index, rows); !code.empty()) return found(code, OfficeStep::one_code);
  // Ties: the legal forms as written (none when none is written).
  const Rows same_forms = kept(rows, [&](std::uint32_t id) { return index.keys(id).legal_forms == q.name.legal_forms; });
  if (const std::string_view code = common_code(index, same_forms); !code.empty()) {
    return found(code, OfficeStep::one_code);
  }
  // A post-office box written: its code; none written: the offices without one.
  const Rows same_box = kept(rows, [&](std::uint32_t id) { return index.keys(id).box == q.address.box; });
  if (const std::string_view code = common_code(index, same_box); !code.empty()) {
    return found(code, OfficeStep::one_code);
  }
  if (const std::string_view code = first_code_of_one_office(index, rows); !code.empty()) {
    return found(code, OfficeStep::first_code);
  }
  if (match == NameMatch::head) {
    // Nested offices (若葉大学, 若葉大学医学部 for 若葉大学医学部附属病院): the most specific.
    std::size_t longest = 0;
    for (const std::uint32_t id : rows) longest = std::max(longest, index.keys(id).bare_name.size());
    const Rows most_specific = kept(rows, [&](std::uint32_t id) { return index.keys(id).bare_name.size() == longest; });
    if (const std::string_view code = common_code(index, most_specific); !code.empty()) {
      return found(code, OfficeStep::most_specific);
    }
  }
  if (match == NameMatch::branch || match == NameMatch::same_head) {
    // Nested offices named after the organisation (若葉大学医学部, 若葉大学医学部附属病院):
    // the one whose name begins every other's.
    const auto begins_all = [&](std::uint32_t id) {
      return std::all_of(rows.begin(), rows.end(),
                         [&](std::uint32_t other) { return index.keys(other).bare_name.starts_with(index.keys(id).bare_name); });
    };
    if (const Rows outer = kept(rows, begins_all); !outer.empty()) {
      if (const std::string_view code = common_code(index, outer); !code.empty()) return found(code, OfficeStep::most_specific);
    }
  }
  if (match == NameMatch::branch) {
    // The organisation's own name, written bare: its head office, else the school corporation at that lot.
    const std::size_t organisation = q.name.bare.size();
    const Rows head_office = kept(rows, [&](std::uint32_t id) {
      return starts_with_one_of(index.keys(id).bare_name.substr(organisation), kHeadOfficeWords);
    });
    if (const std::string_view code = common_code(index, head_office); !code.empty()) {
      return found(code, OfficeStep::head_office);
    }
    const Rows& operators = by_match[static_cast<std::size_t>(NameMatch::operator_name)];
    if (const std::string_view code = common_code(index, operators); !code.empty()) {
      return found(code, OfficeStep::head_office);
    }
  }
  return {Outcome::several, {}, OfficeStep::several, rows};
}

// Reads address into q (its parts and its town) and gives the offices of its municipality.
MunicipalityRows read_address(const OfficeIndex& index, std::string_view address, Query& q) {
  q.address = read_office_address(address);
  const MunicipalityRows municipality = index.municipality_of(q.address.normalized);
  q.town = comparable_town(q.address.place().substr(std::min(municipality.name_bytes, q.address.place_bytes)));
  return municipality;
}

}  // namespace

OfficeLookupResult find_office_code(const OfficeIndex& index, std::string_view address, std::string_view office_name) {
  Query q;
  q.name = read_office_name(office_name);
  // A name of nothing but brackets, punctuation or spaces names no office.
  if (q.name.written.empty()) return not_found(OfficeStep::name);
  const MunicipalityRows municipality = read_address(index, address, q);
  q.short_name = utf8::length(q.name.bare) <= kLongestShortName;
  q.organisation_head = ends_with_one_of(q.name.head, kOrganisationEnds) && utf8::length(q.name.head) > kLongestShortName;
  q.operators = operator_names(q.name.head);

  // Every way of matching but the name as written makes an office name share
  // its first character with the name without legal forms or one of its notes.
  NameFilter filter{first_character_bit(q.name.bare), written_name_hash(q.name.written)};
  for (const std::string& note : q.name.notes) filter.first_characters |= first_character_bit(note);

  bool named = false;
  NameMatch best = NameMatch::none;
  RowsByMatch by_match;
  for (const std::uint32_t id : municipality.rows) {
    if (!index.name_filter(id).may_match(filter)) continue;
    const NameMatch match = match_name(q, index[id], index.keys(id));
    if (match == NameMatch::none) continue;
    named = true;
    const OfficeKeys& keys = index.keys(id);
    if (!at_address(q, keys) || (needs_the_lot(match) && !lot_written(q, keys))) continue;
    best = std::max(best, match);
    by_match[static_cast<std::size_t>(match)].push_back(id);
  }
  if (best == NameMatch::none) return not_found(named ? OfficeStep::address : OfficeStep::name);
  return decide(index, q, by_match, best);
}

std::vector<std::string> office_lookup_log_lines(const OfficeIndex& index, std::string_view address,
                                                 std::string_view office_name, const OfficeLookupResult& result) {
  if (result.outcome == Outcome::found) return {};
  if (result.outcome == Outcome::not_found) {
    const std::string_view field = result.step == OfficeStep::name ? "事業所名" : "事業所の住所";
    return {std::string(field) + " に該当する郵便番号がありません。",
            "　" + std::string(address) + " | " + std::string(office_name)};
  }
  std::vector<std::string> lines{"該当する郵便番号が複数あります : " + std::string(office_name)};
  for (const std::uint32_t id : result.rows) {
    const OfficeRow& row = index[id];
    lines.push_back("　" + std::string(row.zipcode) + " | " + std::string(row.published_office_name) + " | " +
                    std::string(row.published_address));
  }
  return lines;
}

bool office_address_fits(const OfficeIndex& index, std::uint32_t row, std::string_view address) {
  Query q;
  const MunicipalityRows municipality = read_address(index, address, q);
  return std::find(municipality.rows.begin(), municipality.rows.end(), row) != municipality.rows.end() &&
         at_address(q, index.keys(row));
}

void log_office_lookup(const Logger& logger, const OfficeIndex& index, std::string_view address,
                       std::string_view office_name, const OfficeLookupResult& result) {
  if (!logger) return;
  for (const std::string& line : office_lookup_log_lines(index, address, office_name, result)) log_info(logger, line);
}

std::vector<std::string> office_candidate_codes(const OfficeIndex& index, const OfficeLookupResult& result) {
  std::vector<std::string> codes;
  for (const std::uint32_t id : result.rows) {
    const std::string code(index[id].zipcode);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

OfficeByCode find_office(const OfficeIndex& index, std::string_view zipcode) {
  const OfficeRowSpan rows = index.rows_with_zipcode(unicode::digits_only(zipcode));
  if (rows.size() > 1) return {Outcome::several, {}, {}};
  if (rows.empty()) return {Outcome::not_found, {}, {}};
  const OfficeRow& row = index[rows.front()];
  return {Outcome::found, std::string(row.address), std::string(row.office_name)};
}

}  // namespace tavoru::engine
