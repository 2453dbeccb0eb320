#pragma once
// Small hand-made address datasets in the published record layout, built into
// an address index without any download.
#include <memory>
#include <string>
#include <vector>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/logging.h"

namespace testsupport {

struct PostalRecord {
  std::string zipcode;
  std::string pref;
  std::string city;
  std::string town;  // as published: full-width digits, brackets and remarks allowed
  std::string reading = "ｶﾅ";  // the town's published reading
};

// One line of the published CSV layout.
std::string postal_line(const PostalRecord& record);

// The address → postal code index built from the records.
std::shared_ptr<const tavoru::engine::AddressIndex> build_address_index(const std::vector<PostalRecord>& records,
                                                                        tavoru::engine::Logger logger = {});

// The (town area, koaza) texts of every row of the index, in table order.
std::vector<std::pair<std::string, std::string>> town_and_koaza(const tavoru::engine::AddressIndex& index);

}  // namespace testsupport
