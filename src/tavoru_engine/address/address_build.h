#pragma once
// Building the address → postal code index from the published address data.
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/dataset/csv_lines.h"
#include "tavoru_engine/logging.h"

namespace tavoru::engine {

// The index of the lines of 「住所の郵便番号データ」. Every stage writes its
// finish line to logger; the status shows the start and the end. nullptr once
// stop is requested.
std::shared_ptr<const AddressIndex> build_address_index(CsvLines lines, const Logger& logger = {},
                                                        const StatusCallback& status = {},
                                                        std::stop_token stop = {});

// A published town-area text (its municipality's normalised name beside it)
// as the rows hold it: the town area with the published remarks turned into
// markers, and the final bracketed part as the sub-area (koaza).
struct TownAreaParts {
  std::string town_area;
  std::string koaza;
};
TownAreaParts split_town_area(std::string_view published, std::string_view city);

}  // namespace tavoru::engine
