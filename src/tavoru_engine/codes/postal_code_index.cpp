/*
 * Builds a read-only table of postal code and address for each published row, and two lookups over
 * it. build_postal_code_index walks the parsed rows, stores each code and address through a
 * TextArena, and hands the columns and the arena to the constructor. The constructor builds a hash
 * map that answers "no row, one row or several" for a code, and a list of row ids sorted by code
 * for listing every row of a code. find_address normalizes what a user typed and answers through
 * the hash map.
 */
#include "tavoru_engine/codes/postal_code_index.h"

#include <algorithm>
#include <type_traits>

#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/text/unicode.h"

namespace tavoru::engine {

PostalCodeIndex::PostalCodeIndex(TextArena arena, std::vector<std::string_view> zipcodes,
                                 std::vector<std::string_view> addresses, std::vector<NameEnds> name_ends)
    : arena_(std::move(arena)),
      zipcodes_(std::move(zipcodes)),
      addresses_(std::move(addresses)),
      name_ends_(std::move(name_ends)) {
  by_zipcode_.reserve(zipcodes_.size());
  by_code_order_.reserve(zipcodes_.size());
  for (std::size_t row = 0; row < zipcodes_.size(); ++row) {
    // try_emplace keeps the first row of a new code, and any repeat turns the entry into
    // kSeveralRows: rows 4 and 9 both with code "1000001" leave kSeveralRows, not 4. Row ids are
    // 32-bit and the two top values are markers, so the table must stay below them.
    const auto [it, inserted] = by_zipcode_.try_emplace(zipcodes_[row], static_cast<std::uint32_t>(row));
    if (!inserted) it->second = kSeveralRows;
    by_code_order_.push_back(static_cast<std::uint32_t>(row));
  }
  // Sorting must be stable so that rows sharing a code stay in table order, as rows_with_zipcode
  // promises. Codes compare bytewise.
  std::stable_sort(by_code_order_.begin(), by_code_order_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return zipcodes_[a] < zipcodes_[b]; });
}

std::span<const std::uint32_t> PostalCodeIndex::rows_with_zipcode(std::string_view key) const {
  const auto [first, last] = std::equal_range(
      by_code_order_.begin(), by_code_order_.end(), key, [&](const auto& a, const auto& b) {
        // equal_range calls the comparator both as (key, row id) and as (row id, key). The
        // argument's type tells which side is the key, and a row id is turned into its code
        // through zipcodes_.
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::string_view>) {
          return a < zipcodes_[b];
        } else {
          return zipcodes_[a] < b;
        }
      });
  // The span views by_code_order_ itself, so it lives as long as the index. It is empty when first
  // equals last, that is when no code matches.
  return {first, last};
}

std::uint32_t PostalCodeIndex::row_with_zipcode(std::string_view key) const {
  const auto it = by_zipcode_.find(key);
  return it == by_zipcode_.end() ? kNoRow : it->second;
}

std::shared_ptr<const PostalCodeIndex> build_postal_code_index(CsvLines lines, const Logger& logger,
                                                               const StatusCallback& status, std::stop_token stop) {
  const std::string label = "「" + postal_dataset().label + "」";
  show_status(status, label + " を正規化しています...");
  auto start = Clock::now();
  TextArena arena;
  std::vector<std::string_view> zipcodes;
  std::vector<std::string_view> addresses;
  std::vector<PostalCodeIndex::NameEnds> name_ends;
  std::string address;
  for_each_published_address(lines, [&](const PublishedAddress& row) {
    address = row.pref + row.city;
    // These are byte ends within address: a 9-byte prefecture and a 12-byte municipality give {9,
    // 21}. town_area then starts at byte 21.
    name_ends.push_back({static_cast<std::uint16_t>(row.pref.size()), static_cast<std::uint16_t>(address.size())});
    const std::size_t town_start = address.size();
    address += row.town_area;
    // Only the first '*' at or after the town area's start is dropped. A '*' in the prefecture or
    // municipality is left alone.
    if (const auto star = address.find('*', town_start); star != std::string::npos) address.erase(star, 1);
    // store copies the bytes into the arena, so the views outlive both the row and the reused
    // address buffer.
    zipcodes.push_back(arena.store(row.zipcode));
    addresses.push_back(arena.store(address));
  }, stop);
  // A stopped walk builds no index at all, so callers never see part of a table.
  if (stop.stop_requested()) return nullptr;
  // Drops this object's hold on the source text before the index is built.
  lines = CsvLines();
  log_finish(logger, "　行のリストから表への変換が完了しました。", start);
  start = Clock::now();
  auto index = std::make_shared<const PostalCodeIndex>(std::move(arena), std::move(zipcodes), std::move(addresses),
                                                     std::move(name_ends));
  log_finish(logger, "　参照用の列の追加が完了しました。", start);
  show_status(status, label + " の正規化が完了しました。");
  return index;
}

AddressByCode find_address(const PostalCodeIndex& index, std::string_view zipcode) {
  // The lookup is exact, so hyphens and similar characters must be gone first. kSeveralRows is
  // tested before kNoRow, and only a real row id reaches index.address.
  const std::uint32_t row = index.row_with_zipcode(unicode::digits_only(zipcode));
  if (row == PostalCodeIndex::kSeveralRows) return {Outcome::several, {}};
  if (row == PostalCodeIndex::kNoRow) return {Outcome::not_found, {}};
  return {Outcome::found, std::string(index.address(row))};
}

}  // namespace tavoru::engine
