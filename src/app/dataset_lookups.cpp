#include "app/dataset_lookups.h"

#include "tavoru_engine/jigyosyo_searcher.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace tavoru::app {

namespace {

constexpr std::string_view kNotFound = "---";

}  // namespace

DatasetLookups::DatasetLookups(tavoru::Logger logger, tavoru::StatusCallback show_status)
    : addresses_(std::make_unique<ZipcodeSearcher>(logger, show_status)),
      offices_(std::make_unique<JigyosyoSearcher>(std::move(logger), std::move(show_status))) {}

DatasetLookups::~DatasetLookups() = default;

bool DatasetLookups::acquire(SearchType direction, bool offices, const std::string& data_dir) {
  const bool to_zipcode = direction == SearchType::kToZipcode;
  return addresses_->download_data(to_zipcode, data_dir) && (!offices || offices_->download_data(to_zipcode, data_dir));
}

std::string DatasetLookups::zipcode_of(std::string_view address, std::string_view office_name) {
  if (!office_name.empty()) {
    std::string code = offices_->get_zipcode_from_office_name(address, office_name);
    if (code != kNotFound) return code;
  }
  return addresses_->get_zipcode_from_address(address);
}

std::pair<std::string, std::string> DatasetLookups::address_of(std::string_view zipcode) {
  auto office = offices_->get_office_name_from_zipcode(zipcode);
  if (office.second != kNotFound) return office;
  return {addresses_->get_address_from_zipcode(zipcode), std::string()};
}

}  // namespace tavoru::app
