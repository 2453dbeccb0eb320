// The buildings an address may name: every run of buildings whose town
// address the text holds anywhere, once, in table order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavoru_engine/address/address_index.h"

namespace {

using tavoru::engine::AddressIndex;
using tavoru::engine::Building;

AddressIndex index_of(std::vector<std::string> addresses) {
  AddressIndex::Parts parts;
  for (auto& address : addresses) parts.buildings.push_back(Building{std::move(address), "ビル", {}});
  return AddressIndex(std::move(parts));
}

TEST(BuildingRuns, TheAddressesATextHoldsInTableOrder) {
  const AddressIndex index = index_of({"大阪市北区梅田", "大阪市北区梅田", "新宿区西新宿", "北区梅田", "千代田区丸の内", "x"});
  using V = std::vector<std::uint32_t>;
  const struct {
    const char* text;
    V runs;
  } cases[] = {
      {"大阪府大阪市北区梅田１丁目ビル", V{0, 3}},   // one run of two buildings; a shorter address inside it too
      {"新宿区西新宿２－８－１", V{2}},
      {"東京都千代田区丸の内千代田区丸の内", V{4}},  // held twice, counted once
      {"千代田区丸の", V{}},                          // only the start of an address
      {"box", V{5}},                                 // an address of one byte
      {"", V{}},
  };
  for (const auto& c : cases) EXPECT_EQ(index.building_runs_in(c.text), c.runs) << c.text;
}

}  // namespace
