// Office addresses read into place and lot, lots compared as numbers, and
// office names read into the forms the lookup compares.
#include <gtest/gtest.h>

#include "tavoru_engine/office/office_address.h"
#include "tavoru_engine/office/office_text.h"

namespace {

using tavoru::engine::lots_agree;
using tavoru::engine::read_lot_numbers;
using tavoru::engine::read_office_address;
using tavoru::engine::read_office_name;

TEST(OfficeLot, NumbersOfTheNumberPart) {
  const struct {
    const char* number_part;
    const char* lot;
  } cases[] = {
      {"3-2-1", "3-2-1"},
      {"3丁目2番1号", "3-2-1"},
      {"3丁目2-1", "3-2-1"},
      {"12番地", "12"},
      {"12番地3", "12-3"},
      {"第3地割10", "3-10"},
      {"07-005", "7-5"},
      {"1-2-3ビル4F", "1-2-3"},  // a building written straight after the lot
      {"4-6-13-704", "4-6-13-704"},  // a room keeps offices of one building apart
      {"3丁目", "3"},
      {"", ""},
      {"ビル", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(read_lot_numbers(c.number_part), c.lot) << c.number_part;
}

TEST(OfficeLot, OneBeginsTheOtherOrTheyDisagree) {
  const struct {
    const char* a;
    const char* b;
    bool agree;
  } cases[] = {
      {"3-2-1", "3-2-1", true}, {"3-2", "3-2-1", true},  {"3-2-1", "3", true},   {"", "3-2-1", true},
      {"", "", true},           {"1-41", "1-42", false}, {"3-2", "3-21", false}, {"3-2-1", "3-2-14", false},
      {"4", "3-2-1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lots_agree(c.a, c.b), c.agree) << c.a << " / " << c.b;
}

TEST(OfficeAddressReading, PlaceAndLot) {
  const struct {
    const char* address;
    const char* place;
    const char* lot;
  } cases[] = {
      {"東京都八王子市本町３丁目２番１号", "東京都八王子市本", "3-2-1"},
      {"東京都八王子市本町三丁目2-1", "東京都八王子市本", "3-2-1"},
      // A building after a space: its numbers are not the lot's.
      {"東京都八王子市本町4-6-1 4号館", "東京都八王子市本", "4-6-1"},
      {"東京都八王子市本町4-6-1　若葉ビル２Ｆ", "東京都八王子市本", "4-6-1"},
      // の between numbers joins them; 字 markers and 町 go as in every office address.
      {"栃木県足利市大前町２６８番地の１", "栃木県足利市大前", "268-1"},
      {"青森県弘前市大字文京町１", "青森県弘前市文京", "1"},
      {"北海道札幌市北区北十三条西８丁目", "北海道札幌市北区北13条西", "8"},
      {"東京都八王子市本町", "東京都八王子市本", ""},
      // A postal code written before the address is no part of it.
      {"〒192-0066 東京都八王子市本町３丁目２番１号", "東京都八王子市本", "3-2-1"},
  };
  for (const auto& c : cases) {
    const auto read = read_office_address(c.address);
    EXPECT_EQ(read.place(), c.place) << c.address;
    EXPECT_EQ(read.lot, c.lot) << c.address;
  }
}

TEST(OfficeNameReading, BareHeadAlternativesAndLegalForms) {
  const struct {
    const char* name;
    const char* bare;
    const char* head;
    std::vector<std::string> alternatives;
  } cases[] = {
      {"学校法人　緑丘大学", "緑丘大学", "緑丘大学", {}},
      {"（株）山田商事　町田営業所", "山田商事町田営業所", "山田商事", {}},
      {"桜川大学（本部）", "桜川大学", "桜川大学", {"桜川大学本部"}},
      {"霞ヶ丘大学（事務局）（附属図書館）", "霞ケ丘大学", "霞ケ丘大学", {"霞ケ丘大学事務局", "霞ケ丘大学付属図書館"}},
      {"東雲大学　文学部・文学研究科", "東雲大学文学部文学研究科", "東雲大学", {"東雲大学文学部", "東雲大学文学研究科"}},
      // Words without a list between them are not alternatives of their own.
      {"東雲大学　大学院　工学研究科", "東雲大学大学院工学研究科", "東雲大学", {}},
      {"髙﨑ヶ原商会", "高崎ケ原商会", "高崎ケ原商会", {}},
  };
  for (const auto& c : cases) {
    const auto read = read_office_name(c.name);
    EXPECT_EQ(read.bare, c.bare) << c.name;
    EXPECT_EQ(read.head, c.head) << c.name;
    EXPECT_EQ(read.alternatives, c.alternatives) << c.name;
  }
}

TEST(OfficeNameReading, NotesUnitsAndKindsOfLegalForm) {
  const auto corporation = read_office_name("学校法人　若草学園　若草女子大学（若草女子短期大学）");
  EXPECT_EQ(corporation.units, std::vector<std::string>{"若草女子大学"});
  EXPECT_EQ(corporation.notes, std::vector<std::string>{"若草女子短期大学"});
  EXPECT_EQ(read_office_name("桜川大学（本部）").notes, std::vector<std::string>{});  // too short to name an office
  using tavoru::engine::legal_forms_differ;
  const auto forms = [](const char* name) { return read_office_name(name).legal_forms; };
  EXPECT_FALSE(legal_forms_differ(forms("株式会社　緑丘会"), forms("緑丘会")));
  EXPECT_FALSE(legal_forms_differ(forms("株式会社　緑丘会"), forms("緑丘会(株)")));
  EXPECT_FALSE(legal_forms_differ(forms("一般財団法人　緑丘会"), forms("財団法人緑丘会")));
  EXPECT_TRUE(legal_forms_differ(forms("株式会社　緑丘会"), forms("財団法人緑丘会")));
  EXPECT_TRUE(legal_forms_differ(forms("医療法人社団　緑丘会"), forms("社団法人緑丘会")));
}

}  // namespace
