#include "tavoru_engine/address/address_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <future>

#include "tavoru_engine/huge_pages.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The two bytes of text before end, as one number.
std::uint16_t last_two_bytes(std::string_view text, std::size_t end) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(text[end - 2]) << 8 | static_cast<unsigned char>(text[end - 1]));
}

// The first eight bytes of text (fewer when it is shorter), zero-padded, as one number.
std::uint64_t first_bytes(std::string_view text) {
  std::uint64_t value = 0;
  if (text.empty()) return value;  // an empty view may hold no pointer to copy from
  std::memcpy(&value, text.data(), std::min<std::size_t>(text.size(), sizeof value));
  return value;
}

// The bytes of the first code point of text, as its first byte tells (1 for
// a byte that begins none); 0 for the empty text.
std::size_t first_character_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text.front());
  return (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
}

// Those bytes (fewer when text ends before), zero-padded, as one number. A
// town that begins a text has the text's first character.
std::uint32_t first_character(std::string_view text) {
  std::uint32_t value = 0;
  if (text.empty()) return value;
  std::memcpy(&value, text.data(), std::min(first_character_length(text), text.size()));
  return value;
}

// Municipalities with fewer rows are scanned: the scan costs less than the search.
constexpr std::size_t kMinRowsByFirstCharacter = 48;

// Eight bytes of text from at, as one number.
std::uint64_t word_at(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

// A hash of a key read eight bytes at a time (the last word overlapping the one
// before it), then mixed: a lookup hashes several prefixes of its text, and
// this takes about half the instructions of std::hash on names of 10 to 40 bytes.
std::uint32_t hash_of(std::string_view key) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = key.size();
  const auto add = [&](std::uint64_t word) { h = (std::rotl(h, 23) ^ word) * kMultiplier; };
  if (key.size() >= sizeof(std::uint64_t)) {
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) < key.size(); at += sizeof(std::uint64_t)) add(word_at(key, at));
    add(word_at(key, key.size() - sizeof(std::uint64_t)));
  } else {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < key.size(); ++i) word |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    add(word);
  }
  h ^= h >> 29;
  h *= kMultiplier;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::size_t KeyIndex::slot_of(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot slot = slots_[i];
    if (slot.key == 0) return i;
    if (slot.hash == hash) {
      const Key& k = keys_[slot.key - 1];
      if (std::string_view(k.text, k.size) == key) return i;
    }
  }
}

void KeyIndex::build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column) {
  // Rows of one key mostly follow one another: the number of runs of equal
  // keys bounds the number of keys closely, so both tables are sized once.
  std::size_t runs = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) runs += r == 0 || rows[r].*column != rows[r - 1].*column;
  std::size_t capacity = 16;
  while (capacity < 2 * runs) capacity *= 2;  // at most half full
  slots_.clear();
  key_ends_.reset();
  has_short_keys_ = false;
  reserve_with_huge_pages(slots_, capacity);
  slots_.resize(capacity);
  keys_.clear();
  reserve_with_huge_pages(keys_, runs + 1);
  // First pass: the key of every row, and the number of rows of each key
  // (counted in offset for now). A row with the key of the row before it is
  // neither hashed nor probed.
  std::vector<std::uint32_t> key_of_row(rows.size());
  std::string_view previous;
  std::uint32_t previous_key = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view key = rows[r].*column;
    if (r == 0 || key != previous) {
      const std::uint32_t hash = hash_of(key);
      const std::size_t i = slot_of(key, hash);
      if (slots_[i].key == 0) {
        keys_.push_back(Key{key.data(), static_cast<std::uint32_t>(key.size()), 0});
        slots_[i] = Slot{static_cast<std::uint32_t>(keys_.size()), hash};
        if (key.size() < 2) {
          has_short_keys_ = true;
        } else {
          key_ends_.set(last_two_bytes(key, key.size()));
        }
      }
      previous = key;
      previous_key = slots_[i].key - 1;
    }
    ++keys_[previous_key].offset;
    key_of_row[r] = previous_key;
  }
  std::uint32_t offset = 0;
  for (Key& key : keys_) {
    const std::uint32_t count = key.offset;
    key.offset = offset;
    offset += count;
  }
  keys_.push_back(Key{nullptr, 0, offset});
  // Second pass: the row ids, in table order within each key; offset moves
  // along the key's rows and ends where the next key's begin.
  ids_.resize(offset);
  for (std::uint32_t r = 0; r < rows.size(); ++r) ids_[keys_[key_of_row[r]].offset++] = r;
  for (std::size_t k = keys_.size() - 1; k > 0; --k) keys_[k].offset = keys_[k - 1].offset;
  keys_.front().offset = 0;
}

RowSpan KeyIndex::find(std::string_view key) const {
  if (slots_.empty()) return {};
  if (key.size() < 2 ? !has_short_keys_ : !key_ends_.test(last_two_bytes(key, key.size()))) return {};
  const Slot slot = slots_[slot_of(key, hash_of(key))];
  if (slot.key == 0) return {};
  const std::uint32_t begin = keys_[slot.key - 1].offset;
  return RowSpan(ids_.data() + begin, keys_[slot.key].offset - begin);
}

AddressIndex::AddressIndex(Parts parts) : parts_(std::move(parts)) {
  // The two place indexes are most of the work, and independent: one is built
  // on a second thread (a failure there, out of memory, reaches the caller
  // through get()).
  auto other = std::async(std::launch::async, [this] {
    by_place_without_pref_.build(parts_.rows, &AddressRow::place_without_pref_no_aza);
    by_city_.build(parts_.rows, &AddressRow::city);
  });
  by_place_.build(parts_.rows, &AddressRow::place_no_aza);
  by_pref_city_.build(parts_.rows, &AddressRow::pref_city);
  other.get();
  for (const std::string& name : parts_.pref_city_names) {
    longest_municipality_name_ = std::max(longest_municipality_name_, name.size());
  }
  town_starts_.reserve(parts_.rows.size());
  for (const AddressRow& row : parts_.rows) {
    const std::string_view town = row.town_area_no_aza;
    town_starts_.push_back({first_bytes(town), static_cast<std::uint32_t>(town.size()), town.empty() || town == "*"});
  }
  by_pref_city_.for_each_key_rows([this](RowSpan rows) { add_towns_by_first_character(rows); });
  by_city_.for_each_key_rows([this](RowSpan rows) { add_towns_by_first_character(rows); });
  by_pref_city_.for_each_key_rows([this](RowSpan rows) { add_town_writings(rows); });
  by_city_.for_each_key_rows([this](RowSpan rows) { add_town_writings(rows); });
  for (const std::string& name : parts_.city_names) longest_city_name_ = std::max(longest_city_name_, name.size());
  for (const std::string& name : parts_.pref_names) {
    pref_name_set_.insert(name);
    pref_name_lengths_.push_back(name.size());
    if (name.size() >= 2) pref_name_ends_.set(last_two_bytes(name, name.size()));
  }
  std::sort(pref_name_lengths_.begin(), pref_name_lengths_.end());
  pref_name_lengths_.erase(std::unique(pref_name_lengths_.begin(), pref_name_lengths_.end()), pref_name_lengths_.end());
  for (const auto& [name, full_names] : parts_.short_municipality_names) {
    longest_short_municipality_name_ = std::max(longest_short_municipality_name_, name.size());
  }
  const std::vector<Building>& buildings = parts_.buildings;
  for (std::size_t b = 0; b < buildings.size(); ++b) {
    if (b > 0 && buildings[b].address == buildings[b - 1].address) continue;
    const std::string_view address = buildings[b].address;
    if (address.size() < 2) {
      short_building_runs_.push_back(static_cast<std::uint32_t>(b));
    } else {
      const std::uint16_t end = last_two_bytes(address, address.size());
      building_runs_by_end_[end].push_back(static_cast<std::uint32_t>(b));
      building_ends_.set(end);
    }
  }
}

std::vector<std::uint32_t> AddressIndex::building_runs_in(std::string_view text) const {
  std::vector<std::uint32_t> runs;
  for (const std::uint32_t run : short_building_runs_) {
    if (utf8::contains(text, parts_.buildings[run].address)) runs.push_back(run);
  }
  if (building_runs_by_end_.empty()) return runs;
  for (std::size_t end = 2; end <= text.size(); ++end) {
    const std::uint16_t last_two = last_two_bytes(text, end);
    if (!building_ends_.test(last_two)) continue;
    const auto it = building_runs_by_end_.find(last_two);
    if (it == building_runs_by_end_.end()) continue;
    for (const std::uint32_t run : it->second) {
      const std::string_view address = parts_.buildings[run].address;
      if (address.size() <= end && text.substr(end - address.size(), address.size()) == address) runs.push_back(run);
    }
  }
  // An address found at several places of the text counts once.
  std::sort(runs.begin(), runs.end());
  runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
  return runs;
}

void AddressIndex::add_towns_by_first_character(RowSpan rows) {
  if (rows.size() < kMinRowsByFirstCharacter) return;
  TownsByFirstCharacter towns;
  towns.entries.reserve(rows.size());
  for (std::uint32_t position = 0; position < rows.size(); ++position) {
    const std::string_view town = parts_.rows[rows[position]].town_area_no_aza;
    // A town cut inside its first character is checked against every text, as the scan would.
    if (town_starts_[rows[position]].fits_any_text || town.size() < first_character_length(town)) {
      towns.always_checked.push_back(position);
    } else {
      towns.entries.push_back(std::uint64_t{first_character(town)} << 32 | position);
    }
  }
  std::sort(towns.entries.begin(), towns.entries.end());
  towns_by_first_character_.emplace(rows.data(), std::move(towns));
}

bool AddressIndex::may_hold_town(std::uint32_t row, std::string_view text, std::uint64_t text_start) const {
  const TownStart& start = town_starts_[row];
  if (start.fits_any_text) return true;
  if (start.size > text.size()) return false;
  const std::uint64_t mask = start.size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * start.size)) - 1;
  if ((text_start & mask) != start.first_bytes) return false;
  return start.size <= 8 || text.starts_with(parts_.rows[row].town_area_no_aza);
}

void AddressIndex::add_rows_that_may_hold_town(RowSpan rows, std::string_view text, RowIds& out) const {
  const std::uint64_t text_start = first_bytes(text);
  const auto found = rows.size() < kMinRowsByFirstCharacter ? towns_by_first_character_.end()
                                                             : towns_by_first_character_.find(rows.data());
  if (found == towns_by_first_character_.end()) {
    for (const std::uint32_t row : rows) {
      if (may_hold_town(row, text, text_start)) out.push_back(row);
    }
    return;
  }
  const TownsByFirstCharacter& towns = found->second;
  const std::uint64_t character = std::uint64_t{first_character(text)} << 32;
  auto entry = std::lower_bound(towns.entries.begin(), towns.entries.end(), character);
  const auto entries_end = std::lower_bound(entry, towns.entries.end(), character + (std::uint64_t{1} << 32));
  auto always = towns.always_checked.begin();
  // Both lists are in ascending positions: merged, the rows come in table order.
  while (entry != entries_end || always != towns.always_checked.end()) {
    const bool from_entries =
        always == towns.always_checked.end() || (entry != entries_end && static_cast<std::uint32_t>(*entry) < *always);
    const std::uint32_t position = from_entries ? static_cast<std::uint32_t>(*entry++) : *always++;
    const std::uint32_t row = rows[position];
    if (may_hold_town(row, text, text_start)) out.push_back(row);
  }
}

std::size_t AddressIndex::pref_name_length(std::string_view text) const {
  for (const std::size_t length : pref_name_lengths_) {
    if (length > text.size()) continue;
    // Most texts have no prefecture's ending (都, 道, 府, 県) there: those are not hashed.
    if (length >= 2 && !pref_name_ends_.test(last_two_bytes(text, length))) continue;
    if (pref_name_set_.contains(text.substr(0, length))) return length;
  }
  return 0;
}

const std::vector<std::string>* AddressIndex::full_municipality_names(std::string_view short_name) const {
  const auto it = parts_.short_municipality_names.find(short_name);
  return it == parts_.short_municipality_names.end() ? nullptr : &it->second;
}

}  // namespace tavoru::engine
