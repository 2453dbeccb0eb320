#include "app/dataset_lookups.h"

#include "tavoru_engine/address_lookup.h"
#include "tavoru_engine/dataset_acquirer.h"
#include "tavoru_engine/dataset_date.h"
#include "tavoru_engine/datasets.h"
#include "tavoru_engine/office_lookup.h"

namespace tavoru::app {

namespace engine = tavoru::engine;

namespace {

// A lookup's answer as a list cell writes it: the code or address, "---" for
// none, "***" for several.
std::string cell_text(engine::Outcome outcome, const std::string& value) {
  if (outcome == engine::Outcome::not_found) return "---";
  if (outcome == engine::Outcome::several) return "***";
  return value;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> kept_dataset_dates(const std::string& data_dir) {
  std::vector<std::pair<std::string, std::string>> dates;
  for (const engine::DatasetDescription* dataset : {&engine::postal_dataset(), &engine::office_dataset()}) {
    if (auto date = engine::kept_copy_date(*dataset, data_dir)) dates.emplace_back(dataset->label, std::move(*date));
  }
  return dates;
}

std::string kept_address_data_date(const std::string& data_dir) {
  return engine::kept_copy_date(engine::postal_dataset(), data_dir).value_or(std::string());
}

DatasetLookups::DatasetLookups(engine::Logger logger, engine::StatusCallback show_status)
    : logger_(std::move(logger)), show_status_(std::move(show_status)) {}

bool DatasetLookups::acquire(SearchType direction, bool offices, const std::string& data_dir, std::stop_token stop) {
  const bool to_zipcode = direction == SearchType::kToZipcode;
  if (to_zipcode) {
    addresses_ = engine::load_address_index(data_dir, logger_, show_status_, stop);
    if (!addresses_) return false;
  } else {
    postal_codes_ = engine::load_postal_code_index(data_dir, logger_, show_status_, stop);
    if (!postal_codes_) return false;
  }
  if (!offices) return true;
  offices_ = engine::load_office_index(
      to_zipcode ? engine::Direction::address_to_code : engine::Direction::code_to_address, data_dir, logger_,
      show_status_, stop);
  return offices_ != nullptr;
}

std::string DatasetLookups::zipcode_of(std::string_view address, std::string_view office_name) const {
  if (!office_name.empty() && offices_) {
    const auto office = engine::find_office_code(*offices_, address, office_name);
    if (office.outcome != engine::Outcome::not_found) return cell_text(office.outcome, office.code);
  }
  if (!addresses_) return "---";
  const auto result = engine::AddressLookup(*addresses_).find(address);
  engine::log_address_lookup(logger_, *addresses_, address, result);
  return cell_text(result.outcome, result.code);
}

std::pair<std::string, std::string> DatasetLookups::address_of(std::string_view zipcode) const {
  if (offices_) {
    const auto office = engine::find_office(*offices_, zipcode);
    if (office.outcome != engine::Outcome::not_found) {
      return {cell_text(office.outcome, office.address), cell_text(office.outcome, office.office_name)};
    }
  }
  if (!postal_codes_) return {"---", std::string()};
  const auto address = engine::find_address(*postal_codes_, zipcode);
  return {cell_text(address.outcome, address.address), std::string()};
}

}  // namespace tavoru::app
