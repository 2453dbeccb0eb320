/*
 * Writes PostalRecord values as lines of the published CSV layout and builds the engine's address
 * index from that text in memory, with no download. town_and_koaza reads the built rows back so
 * tests can compare them.
 */
#include "support/postal_fixture.h"

#include "tavoru_engine/address/address_build.h"

namespace testsupport {

std::string postal_line(const PostalRecord& r) {
  // Every field other than code, reading, prefecture, city and town has a fixed value.
  return "01101,\"060  \",\"" + r.zipcode + "\",\"ｶﾅ\",\"ｶﾅ\",\"" + r.reading + "\",\"" + r.pref + "\",\"" + r.city +
         "\",\"" + r.town + "\",0,0,0,0,0,0";
}

std::shared_ptr<const tavoru::engine::AddressIndex> build_address_index(const std::vector<PostalRecord>& records,
                                                                        tavoru::engine::Logger logger) {
  std::string text;
  // Each line ends in CRLF, matching the published file.
  for (const auto& r : records) text += postal_line(r) + "\r\n";
  return tavoru::engine::build_address_index(tavoru::engine::CsvLines(std::move(text)), logger);
}

std::vector<std::pair<std::string, std::string>> town_and_koaza(const tavoru::engine::AddressIndex& index) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& row : index.rows()) out.emplace_back(row.town_area, row.koaza);
  return out;
}

}  // namespace testsupport
