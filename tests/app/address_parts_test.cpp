// The parts of an address: the published town area without its remarks, and
// the number part and the building as the lookup read them, each in one writing.
#include "app/search/address_parts.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::AddressParts;

// A remark in full-width parentheses is cut off the published town. The two catch-all phrases give
// an empty town.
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

// The number part as the lookup reads it, in one writing.
TEST(AddressParts, NumberText) {
  using tavoru::engine::NumberPart;
  // Builds a NumberPart from its three optional numbers; other fields stay unset.
  const auto part = [](std::optional<std::uint32_t> chome, std::optional<std::uint32_t> lot,
                       std::optional<std::uint32_t> sub) {
    NumberPart n;
    n.chome = chome;
    n.lot = lot;
    n.sub_number = sub;
    return n;
  };
  NumberPart lettered = part(std::nullopt, 12, 4);
  lettered.chiwari = 3;
  lettered.lot_letter = "イ";
  NumberPart with_jyo = part(1, 1, 1);
  with_jyo.jyo = 2;
  const struct {
    const char* what;
    NumberPart numbers;
    bool with_jyo;
    const char* text;
  } cases[] = {
      {"chome, lot, sub-number", part(2, 7, 2), false, "2-7-2"},
      {"lot and sub-number", part(std::nullopt, 25, 1), false, "25-1"},
      {"chome alone", part(3, std::nullopt, std::nullopt), false, "3"},
      {"lot alone", part(std::nullopt, 12, std::nullopt), false, "12"},
      {"chome and sub-number: a dash would make them lot and sub-number", part(3, std::nullopt, 5), false,
       "3丁目5号"},
      {"sub-number alone", part(std::nullopt, std::nullopt, 5), false, "5号"},
      {"地割 and a lot's letter", lettered, false, "第3地割イ12-4"},
      {"a 条 of the number part", with_jyo, true, "2条1-1-1"},
      {"a 条 the town holds", with_jyo, false, "1-1-1"},
      {"none", NumberPart{}, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::app::number_text(c.numbers, c.with_jyo), c.text) << c.what;
}

// The building, floor and room, and what was left unread, in one writing.
TEST(AddressParts, BuildingText) {
  // A floor gets 階, and a B prefix becomes 地下. A room gets 号室. A non-empty name as written
  // replaces the parsed name, keeping its spaces. The unread rest follows after one space.
  const struct {
    const char* what;
    tavoru::engine::BuildingPart building;
    const char* name_as_written;
    const char* rest;
    const char* text;
  } cases[] = {
      {"name and floor", {"JPタワー", "3", ""}, "", "", "JPタワー 3階"},
      {"the name as written, spaces kept", {"三井ビル", "", "305"}, "三井 ビル", "", "三井 ビル 305号室"},
      {"a floor below ground", {"", "B1", ""}, "", "", "地下1階"},
      {"a room alone", {"", "", "405"}, "", "", "405号室"},
      {"what was left unread", {"", "B1", ""}, "", "山田様", "地下1階 山田様"},
      {"none", {}, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::app::building_text(c.building, c.name_as_written, c.rest), c.text) << c.what;
  }
}

TEST(AddressParts, NormalizedAddress) {
  // Prefecture, city, town and number are joined with no separator, and the building follows after
  // a single space. There is no trailing space when the building is empty.
  EXPECT_EQ(tavoru::app::normalized_address({"東京都", "千代田区", "丸の内", "2-7-2", "JPタワー 3階"}),
            "東京都千代田区丸の内2-7-2 JPタワー 3階");
  EXPECT_EQ(tavoru::app::normalized_address({"北海道", "札幌市中央区", "大通西", "25-1", ""}),
            "北海道札幌市中央区大通西25-1");
  EXPECT_EQ(tavoru::app::normalized_address(AddressParts{}), "");
}

}  // namespace
