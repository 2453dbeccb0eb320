// The key indexes of the address index: every row of a key, in table order,
// however the rows of the key lie in the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/postal_fixture.h"
#include "tavoru_engine/address/address_index.h"

namespace {

using testsupport::PostalRecord;

std::vector<std::string> zipcodes(const tavoru::engine::AddressIndex& index, tavoru::engine::RowSpan rows) {
  std::vector<std::string> out;
  for (const std::uint32_t id : rows) out.emplace_back(index[id].zipcode);
  return out;
}

TEST(KeyIndex, RowsOfAKeyApartInTheTableComeTogetherInTableOrder) {
  const auto index = testsupport::build_address_index({
      {"1830022", "東京都", "府中市", "宮西町"},
      {"1000001", "東京都", "千代田区", "千代田"},
      {"7260000", "広島県", "府中市", "以下に掲載がない場合"},
      {"1830023", "東京都", "府中市", "宮町"},
  });
  using V = std::vector<std::string>;
  EXPECT_EQ(zipcodes(*index, index->rows_with_city("府中市")), (V{"1830022", "7260000", "1830023"}));
  EXPECT_EQ(zipcodes(*index, index->rows_with_pref_city("東京都府中市")), (V{"1830022", "1830023"}));
  EXPECT_EQ(zipcodes(*index, index->rows_with_place("東京都府中市宮町")), V{"1830023"});
  EXPECT_EQ(zipcodes(*index, index->rows_with_place_without_pref("府中市宮西町")), V{"1830022"});
  // Neither a prefix, nor a longer text, nor nothing finds a row.
  for (const char* missing : {"府中", "府中市宮", "", "東京都府中市宮町１"}) {
    EXPECT_TRUE(index->rows_with_city(missing).empty()) << missing;
    EXPECT_TRUE(index->rows_with_place(missing).empty()) << missing;
  }
}

TEST(KeyIndex, KeysShorterThanTheEndsTheIndexKeepsAreFoundToo) {
  const auto index = testsupport::build_address_index({
      {"1000001", "東京都", "X", "町"},
      {"1000002", "東京都", "府中市", "町"},
  });
  using V = std::vector<std::string>;
  EXPECT_EQ(zipcodes(*index, index->rows_with_city("X")), V{"1000001"});
  EXPECT_EQ(zipcodes(*index, index->rows_with_city("府中市")), V{"1000002"});
  // A text ending as a key does, or as none does, or shorter than any key, finds nothing.
  for (const char* missing : {"Y", "", "中市", "府中町"}) EXPECT_TRUE(index->rows_with_city(missing).empty()) << missing;
}

TEST(KeyIndex, ManyKeysEachWithItsOwnRows) {
  // Two passes over three hundred municipalities: every key has two rows, far apart.
  std::vector<PostalRecord> records;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 300; ++i) {
      records.push_back({std::to_string(1000000 + pass * 1000 + i), "東京都", "市" + std::to_string(i), "町"});
    }
  }
  const auto index = testsupport::build_address_index(records);
  for (int i = 0; i < 300; ++i) {
    const std::string city = "市" + std::to_string(i);
    EXPECT_EQ(zipcodes(*index, index->rows_with_city(city)),
              (std::vector<std::string>{std::to_string(1000000 + i), std::to_string(1001000 + i)}))
        << city;
  }
}

}  // namespace
