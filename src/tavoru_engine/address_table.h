#pragma once
// The postal address table of the address → postal code direction: the
// normalised and expanded records, in build order, with the indexes the
// lookups select through. Built once, then only read.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

// One row as the row stages produce it; texts live in the build's arena.
struct BaseRow {
  std::string_view Zipcode;
  std::string_view Pref;
  std::string_view City;
  std::string_view TownArea;
  std::string_view Koaza;
};

// One row of the finished table. T is TownArea without its first "*", K is
// Koaza (empty when Koaza is exactly 大字).
struct AddressRow {
  std::string_view Zipcode;
  std::string_view Pref;
  std::string_view City;
  std::string_view TownArea;
  std::string_view Koaza;
  std::string_view Address;               // Pref + City + T + K
  std::string_view AddressWithoutPref;    // City + T + K
  std::string_view PrefCity;              // Pref + City
  std::string_view Address_N;             // remove_aza(Address)
  std::string_view AddressWithoutPref_N;  // remove_aza(AddressWithoutPref)
  std::string_view ToKoaza_N;             // remove_aza(number-stripped Address)
  std::string_view ToKoazaWithoutPref_N;  // remove_aza(number-stripped AddressWithoutPref)
  std::string_view TownArea_N;            // remove_aza(TownArea); keeps the markers "" and "*"
  std::string_view Koaza_N;               // remove_aza(Koaza)
  std::uint32_t Length = 0;               // code points of Pref + City + TownArea_N without its first "*"
};

using RowSpan = std::span<const std::uint32_t>;

// Rows by the exact value of one column, each list in table order. An
// open-addressing table over the rows' own texts: no node per key, and a
// lookup touches one slot and one row in the common case.
class KeyIndex {
 public:
  void build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column);
  RowSpan find(std::string_view key) const;

 private:
  struct Slot {
    std::uint32_t first = 0;  // first row with the key, plus one; 0 for an empty slot
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;  // where the key's rows start in ids_
    std::uint32_t count = 0;
  };
  std::size_t slot_of(std::string_view key, std::uint32_t hash) const;

  const std::vector<AddressRow>* rows_ = nullptr;
  std::string_view AddressRow::*column_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> ids_;
};

class AddressTable {
 public:
  AddressTable(TextArena arena, std::vector<AddressRow> rows);
  AddressTable(const AddressTable&) = delete;
  AddressTable& operator=(const AddressTable&) = delete;

  std::size_t size() const { return rows_.size(); }
  const AddressRow& operator[](std::size_t i) const { return rows_[i]; }
  const std::vector<AddressRow>& rows() const { return rows_; }

  RowSpan rows_with_ToKoaza_N(std::string_view key) const { return by_to_koaza_.find(key); }
  RowSpan rows_with_ToKoazaWithoutPref_N(std::string_view key) const { return by_to_koaza_without_pref_.find(key); }
  RowSpan rows_with_PrefCity(std::string_view key) const { return by_pref_city_.find(key); }
  RowSpan rows_with_City(std::string_view key) const { return by_city_.find(key); }

 private:
  TextArena arena_;  // owns every text the rows view
  std::vector<AddressRow> rows_;
  KeyIndex by_to_koaza_;
  KeyIndex by_to_koaza_without_pref_;
  KeyIndex by_pref_city_;
  KeyIndex by_city_;
};

}  // namespace tavoru::engine
