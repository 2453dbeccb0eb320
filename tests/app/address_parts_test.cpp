// The parts of an address: the published town area without its remarks, the
// number part and the building read from the text after the place.
#include "app/search/address_parts.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::AddressParts;

TEST(AddressParts, TownAreaWithoutRemarks) {
  const struct {
    const char* published;
    const char* town;
  } cases[] = {
      {"千代田", "千代田"},
      {"丸の内（次のビルを除く）", "丸の内"},
      {"大通西（２０〜２８丁目）", "大通西"},
      {"以下に掲載がない場合", ""},
      {"美濃市の次に番地がくる場合", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::app::town_without_remarks(c.published), c.town) << c.published;
}

TEST(AddressParts, NumberPartAndBuilding) {
  const struct {
    const char* rest;  // normalised, after the place
    const char* number;
    const char* building;
  } cases[] = {
      {"2-7-2", "2-7-2", ""},
      {"2丁目7番2号", "2-7-2", ""},
      {"2丁目7-2", "2-7-2", ""},
      {"3丁目", "3", ""},
      {"12番地", "12", ""},
      {"1-1-", "1-1", ""},
      {"2-7-2JPタワー3階", "2-7-2", "JPタワー3階"},
      {"2-7-2-JPタワー", "2-7-2", "JPタワー"},
      {"", "", ""},
      {"JPタワー", "", "JPタワー"},
  };
  for (const auto& c : cases) {
    const auto part = tavoru::app::read_number_part(c.rest);
    EXPECT_EQ(part.number, c.number) << c.rest;
    EXPECT_EQ(part.building, c.building) << c.rest;
  }
}

TEST(AddressParts, NormalizedAddress) {
  EXPECT_EQ(tavoru::app::normalized_address({"東京都", "千代田区", "丸の内", "2-7-2", "JPタワー 3階"}),
            "東京都千代田区丸の内2-7-2 JPタワー 3階");
  EXPECT_EQ(tavoru::app::normalized_address({"北海道", "札幌市中央区", "大通西", "25-1", ""}),
            "北海道札幌市中央区大通西25-1");
  EXPECT_EQ(tavoru::app::normalized_address(AddressParts{}), "");
}

}  // namespace
