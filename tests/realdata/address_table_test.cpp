// The address → postal code table built from the real snapshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/real_data.h"
#include "support/test_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/dataset/zip_extract.h"

namespace {

using tavoru::engine::AddressRow;

class AddressTableOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { index_ = tavoru::engine::build_address_index(testsupport::real_postal_lines()); }
  static const tavoru::engine::AddressIndex& table() { return *index_; }
  // Rows whose Address equals the text, in table order.
  static std::vector<const AddressRow*> rows_with_address(std::string_view address) {
    std::vector<const AddressRow*> out;
    for (const AddressRow& row : table().rows()) {
      if (row.address == address) out.push_back(&row);
    }
    return out;
  }
  static inline std::shared_ptr<const tavoru::engine::AddressIndex> index_;
};

// An independent reading of the build rules gives this count for the snapshot.
TEST_F(AddressTableOnRealData, RowCount) { EXPECT_EQ(table().size(), 131358u); }

// A name without の that is listed in its own right gets no copy: 月の輪 adds no second 月輪.
TEST_F(AddressTableOnRealData, NoCopyWithoutNoOfAListedName) {
  EXPECT_EQ(rows_with_address("埼玉県比企郡滑川町月輪").size(), 1u);
  EXPECT_EQ(rows_with_address("兵庫県宍粟市山崎町木谷").size(), 1u);
  EXPECT_EQ(rows_with_address("岩手県二戸市浄法寺町下沢").size(), 1u);
}

// (Zipcode, TownArea, Koaza) of the rows of one municipality whose TownArea begins with prefix.
std::vector<std::string> rows_of(const tavoru::engine::AddressIndex& t, std::string_view pref_city, std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::uint32_t id : t.rows_with_pref_city(pref_city)) {
    const AddressRow& r = t[id];
    if (r.town_area.starts_with(prefix)) {
      out.push_back(std::string(r.zipcode) + " " + std::string(r.town_area) + " " + std::string(r.koaza));
    }
  }
  return out;
}

TEST_F(AddressTableOnRealData, ChomeRowsAndTheirCopiesWithoutNo) {
  const std::vector<std::string> expected = {
      "0591366 あけぼの町 1丁目", "0591366 あけぼの町 2丁目", "0530056 あけぼの町 3丁目",
      "0530056 あけぼの町 4丁目", "0530056 あけぼの町 5丁目",
  };
  EXPECT_EQ(rows_of(table(), "北海道苫小牧市", "あけぼの町"), expected);
  const std::vector<std::string> copies = {
      "0591366 あけぼ町 1丁目", "0591366 あけぼ町 2丁目", "0530056 あけぼ町 3丁目",
      "0530056 あけぼ町 4丁目", "0530056 あけぼ町 5丁目",
  };
  EXPECT_EQ(rows_of(table(), "北海道苫小牧市", "あけぼ町"), copies);
  const auto chome3 = rows_with_address("北海道苫小牧市あけぼの町3丁目");
  ASSERT_EQ(chome3.size(), 1u);
  EXPECT_EQ(chome3[0]->place_no_aza, "北海道苫小牧市あけぼの町");
  EXPECT_EQ(chome3[0]->match_length, 12u);
}

TEST_F(AddressTableOnRealData, KyotoStreetRows) {
  const auto rows = rows_with_address("京都府京都市中京区蛸薬師通麸屋町西入油屋町");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->zipcode, "6048063");
  EXPECT_EQ(rows[0]->koaza, "");
  EXPECT_EQ(rows[0]->town_area_no_aza, "蛸薬師通麸屋町西入油屋町");
}

TEST_F(AddressTableOnRealData, BuildingFloorsAndPairs) {
  const auto floor12 = rows_with_address("東京都豊島区東池袋サンシャイン6012階");
  ASSERT_EQ(floor12.size(), 1u);
  EXPECT_EQ(floor12[0]->zipcode, "1706012");
  EXPECT_EQ(floor12[0]->koaza, "12階");
  const auto& buildings = index_->buildings();
  auto has_pair = [&](const char* a, const char* name) {
    return std::any_of(buildings.begin(), buildings.end(),
                       [&](const tavoru::engine::Building& b) { return b.address == a && b.name == name; });
  };
  EXPECT_TRUE(has_pair("豊島区東池袋", "サンシャイン60"));
  // Published from the 7th floor up: still paired.
  EXPECT_TRUE(has_pair("渋谷区桜丘町", "渋谷サクラステージSHIBUYAサイドSHIBUYAタワー"));
  // Towns without a 次のビルを除く row come after the others.
  EXPECT_TRUE(has_pair("港区海岸", "東京ポートシティ竹芝オフィスタワー"));
  EXPECT_TRUE(has_pair("名古屋市中村区名駅", "JRゲートタワー"));
  EXPECT_EQ(buildings.back().address, "名古屋市中村区名駅");
}

TEST_F(AddressTableOnRealData, MendedNormalisations) {
  // 東三線 meets an address written 東3線.
  EXPECT_EQ(rows_with_address("北海道上川郡東神楽町東3線").size(), 1u);
  // A town named exactly 一円.
  const auto ichien = rows_with_address("滋賀県犬上郡多賀町一円");
  ASSERT_EQ(ichien.size(), 1u);
  EXPECT_EQ(ichien[0]->zipcode, "5220317");
  // Sub-numbers written with U+2212 are joined, not read as a range 1～3153.
  const auto nirei = rows_of(table(), "長野県須坂市", "仁礼");
  EXPECT_NE(std::find(nirei.begin(), nirei.end(), "3862211 仁礼 3153-1～3153-1100「峰の原高原」"), nirei.end());
  // A name-final ケ or ノ reads as the written address does.
  EXPECT_EQ(rows_with_address("岡山県久米郡久米南町上二が").size(), 1u);
  EXPECT_EQ(rows_with_address("福井県丹生郡越前町米の").size(), 1u);
  EXPECT_EQ(rows_with_address("福井県丹生郡越前町米").size(), 1u) << "its copy without の";
}

using Names = std::vector<std::string_view>;

Names names_or_none(const Names* names) { return names ? *names : Names{"(none)"}; }

// Former municipality names, written with or without county, stand for the
// municipality that took them over; one split between two stands for both; a designated
// city, for each of its wards; a name a current municipality has is no former name.
TEST_F(AddressTableOnRealData, FormerMunicipalityNames) {
  const Names hamamatsu{"静岡県浜松市中央区", "静岡県浜松市浜名区", "静岡県浜松市天竜区"};
  const std::pair<std::string_view, Names> cases[] = {
      {"香取郡小見川町", {"千葉県香取市"}},
      {"小見川町", {"千葉県香取市"}},
      {"三潴郡城島町", {"福岡県久留米市"}},
      {"三潴郡三潴町", {"福岡県久留米市"}},
      {"西八代郡上九一色村", {"山梨県南都留郡富士河口湖町", "山梨県甲府市"}},
      {"天竜市", hamamatsu},
      {"吉敷郡小郡町", {"山口県山口市"}},
      {"小郡町", {"山口県山口市"}},
      {"町", {"(none)"}},
      {"村", {"(none)"}},
      {"香取市", {"(none)"}},
      {"千代田区", {"(none)"}},
  };
  for (const auto& [former, current] : cases) {
    EXPECT_EQ(names_or_none(table().municipalities_of_former_name(former)), current) << former;
  }
}

TEST_F(AddressTableOnRealData, WardsOfDesignatedCities) {
  const std::pair<std::string_view, Names> cases[] = {
      {"浜松市", {"静岡県浜松市中央区", "静岡県浜松市浜名区", "静岡県浜松市天竜区"}},
      {"静岡県浜松市", {"静岡県浜松市中央区", "静岡県浜松市浜名区", "静岡県浜松市天竜区"}},
      {"岡山市", {"岡山県岡山市北区", "岡山県岡山市中区", "岡山県岡山市東区", "岡山県岡山市南区"}},
      {"千代田区", {"(none)"}},
      {"香取市", {"(none)"}},
  };
  for (const auto& [city, wards] : cases) {
    EXPECT_EQ(names_or_none(table().wards_of_city(city)), wards) << city;
  }
}

// The rows of a remark with numbers carry the ranges it was read into.
TEST_F(AddressTableOnRealData, RowRemarksReadIntoRanges) {
  using tavoru::engine::RemarkCover;
  using tavoru::engine::written_numbers;
  const auto remark_of = [&](std::string_view pref_city, std::string_view zipcode) -> const tavoru::engine::Remark* {
    for (const std::uint32_t id : table().rows_with_pref_city(pref_city)) {
      if (table()[id].zipcode == zipcode) return table().remark(table()[id]);
    }
    return nullptr;
  };
  // 江戸川（１〜３丁目、４丁目１〜１４番）
  const auto* edogawa = remark_of("東京都江戸川区", "1320013");
  ASSERT_NE(edogawa, nullptr);
  EXPECT_TRUE(edogawa->read);
  EXPECT_EQ(covers(*edogawa, "", written_numbers(0, 4, 12, 0)), RemarkCover::whole);
  EXPECT_EQ(covers(*edogawa, "", written_numbers(0, 4, 23, 0)), RemarkCover::none);
  EXPECT_EQ(covers(*edogawa, "", written_numbers(0, 2, 0, 0)), RemarkCover::whole);
  // 江戸川（その他） has no numbers.
  EXPECT_EQ(remark_of("東京都江戸川区", "1340013"), nullptr);
}

}  // namespace
