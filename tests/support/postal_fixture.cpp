#include "support/postal_fixture.h"

#include <stdexcept>

namespace testsupport {

std::string postal_line(const PostalRecord& r) {
  return "01101,\"060  \",\"" + r.zipcode + "\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"" + r.pref + "\",\"" + r.city + "\",\"" + r.town +
         "\",0,0,0,0,0,0";
}

std::unique_ptr<ZipcodeSearcher> build_address_searcher(const std::vector<PostalRecord>& records,
                                                        tavoru::engine::Logger logger) {
  std::string text;
  for (const auto& r : records) text += postal_line(r) + "\r\n";
  auto searcher = std::make_unique<ZipcodeSearcher>(std::move(logger));
  searcher->_process_data(tavoru::engine::CsvLines(std::move(text)), true);
  return searcher;
}

std::vector<std::pair<std::string, std::string>> town_and_koaza(const ZipcodeSearcher& searcher) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& row : searcher.table()->rows()) out.emplace_back(row.TownArea, row.Koaza);
  return out;
}

}  // namespace testsupport
