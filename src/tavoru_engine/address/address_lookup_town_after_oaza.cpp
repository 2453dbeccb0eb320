// Address → postal code: a town the data lists on its own, written after the 大字
// it lies in (立山町芦峅寺天狗平1: 天狗平 is its own town, not a koaza of 芦峅寺).
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The digits of a code that name its delivery area.
constexpr std::size_t kAreaDigits = 5;

}  // namespace

std::optional<AddressLookupResult> AddressLookup::town_listed_after(const RowIds& town, std::string_view town_text,
                                                                   RowSpan municipality, std::string_view written) const {
  if (municipality.empty()) return std::nullopt;
  const std::string_view first = index_[town.front()].town_area_no_aza;
  if (!town_text.starts_with(first)) return std::nullopt;
  const std::string_view after = town_text.substr(first.size());
  // Most texts go on with the number part: nothing more is read for them.
  if (!name_begins(after)) return std::nullopt;
  // A koaza of the town the text spells is the town's own.
  const bool koaza_written = std::any_of(town.begin(), town.end(), [&](std::uint32_t id) {
    const std::string_view koaza = index_[id].koaza_no_aza;
    return !koaza.empty() && after.starts_with(koaza);
  });
  if (koaza_written) return std::nullopt;
  // Most names after a town are its koaza the data does not list: the full lookup is read
  // only where a listed town of the same delivery area begins the name.
  RowIds begin_after;
  index_.add_rows_that_may_hold_town(municipality, after, begin_after);
  const auto same_area = [&](std::uint32_t id) {
    return std::any_of(town.begin(), town.end(), [&](std::uint32_t own) {
      return index_[own].zipcode.substr(0, kAreaDigits) == index_[id].zipcode.substr(0, kAreaDigits);
    });
  };
  const bool may_be_listed = std::any_of(begin_after.begin(), begin_after.end(), [&](std::uint32_t id) {
    const std::string_view t = index_[id].town_area_no_aza;
    return utf8::length(t) > 1 && after.starts_with(t) && same_area(id);
  });
  if (!may_be_listed) return std::nullopt;
  Result answer = lookup_as_listed(std::string(index_[municipality.front()].pref_city) + std::string(after));
  const RowIds rows = listed_town_answer(answer);
  // Only another listed town written as the data writes it, of two characters or more, and
  // ending where the rest of an address can begin (連島亀島新田 is no 亀島 and a name).
  const bool listed_after = !rows.empty() && answer.step != AddressStep::town_written_differently &&
                            std::all_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
                              const std::string_view t = index_[id].town_area_no_aza;
                              return t != first && utf8::length(t) > 1 && after.starts_with(t) &&
                                     !name_begins(after.substr(t.size()));
                            });
  if (!listed_after) return std::nullopt;
  // 字 written before it makes the name a koaza of the town (合子沢字松森, though 松森 is
  // listed too). A town inside another is served from the same delivery area, so its code
  // begins as the other's does (芦峅寺 930-1406, 天狗平 930-1413); a name the municipality
  // lists elsewhere too does not (大畑町本町 is no 本町, 035-0035, of むつ市).
  const std::string_view second = index_[rows.front()].town_area_no_aza;
  if (written.find(std::string("字") + std::string(second)) != std::string_view::npos) return std::nullopt;
  if (!std::all_of(rows.begin(), rows.end(), same_area)) return std::nullopt;
  return answer;
}

}  // namespace tavoru::engine
