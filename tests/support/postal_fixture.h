#pragma once
// Small hand-made address datasets in the published record layout, built into
// a searcher's address → postal code table without any download.
#include <memory>
#include <string>
#include <vector>

#include "tavoru_engine/logging.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace testsupport {

struct PostalRecord {
  std::string zipcode;
  std::string pref;
  std::string city;
  std::string town;  // as published: full-width digits, brackets and remarks allowed
};

// One line of the published CSV layout.
std::string postal_line(const PostalRecord& record);

// A searcher whose address → postal code table is built from the records.
std::unique_ptr<ZipcodeSearcher> build_address_searcher(const std::vector<PostalRecord>& records,
                                                        tavoru::engine::Logger logger = {});

// The (TownArea, Koaza) texts of every row of the searcher's table, in table order.
std::vector<std::pair<std::string, std::string>> town_and_koaza(const ZipcodeSearcher& searcher);

}  // namespace testsupport
