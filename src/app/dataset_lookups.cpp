#include "app/dataset_lookups.h"

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/text/utf8.h"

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

// The characters of text, counted up to just past kMaxSearchedCharacters.
std::size_t characters_up_to_limit(std::string_view text) {
  if (text.size() <= kMaxSearchedCharacters) return 0;
  return engine::utf8::length(text.substr(0, engine::utf8::offset_of(text, kMaxSearchedCharacters + 1)));
}

// The first characters of a long text for a log line, which never holds a whole cell.
std::string log_excerpt(std::string_view text) {
  constexpr std::size_t kShown = 50;
  const std::size_t end = engine::utf8::offset_of(text, kShown);
  return std::string(text.substr(0, end)) + (end < text.size() ? "…" : "");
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

std::vector<DatasetUsed> update_datasets(const std::string& data_dir, const engine::FetchPolicy& fetch,
                                         const engine::Logger& logger, const engine::StatusCallback& show_status,
                                         std::stop_token stop) {
  std::vector<DatasetUsed> updated;
  // The check of a fresh copy is the acquisition's own; no table is wanted.
  const auto no_table = [](engine::CsvLines&&) { return true; };
  for (const engine::DatasetDescription* dataset : {&engine::postal_dataset(), &engine::office_dataset()}) {
    const auto copy = engine::DatasetAcquirer(*dataset, logger, show_status).acquire(data_dir, no_table, stop, fetch);
    if (!copy) break;
    updated.push_back({dataset->label, *copy});
  }
  return updated;
}

DatasetLookups::DatasetLookups(engine::Logger logger, engine::StatusCallback show_status)
    : logger_(std::move(logger)), show_status_(std::move(show_status)) {}

bool DatasetLookups::acquire(SearchType direction, bool offices, const std::string& data_dir, std::stop_token stop) {
  datasets_used_.clear();
  failure_.clear();
  const bool to_zipcode = direction == SearchType::kToZipcode;
  DatasetUsed address_data{engine::postal_dataset().label, {}};
  const auto failed = [this](const DatasetUsed& dataset) {
    if (!dataset.copy.problem.empty()) failure_ = dataset.label + ": " + dataset.copy.problem;
    return false;
  };
  if (to_zipcode) {
    addresses_ = engine::load_address_index(data_dir, logger_, show_status_, stop, &address_data.copy, fetch_);
    if (!addresses_) return failed(address_data);
  } else {
    postal_codes_ = engine::load_postal_code_index(data_dir, logger_, show_status_, stop, &address_data.copy, fetch_);
    if (!postal_codes_) return failed(address_data);
  }
  datasets_used_.push_back(std::move(address_data));
  if (!offices) return true;
  DatasetUsed office_data{engine::office_dataset().label, {}};
  offices_ = engine::load_office_index(
      to_zipcode ? engine::Direction::address_to_code : engine::Direction::code_to_address, data_dir, logger_,
      show_status_, stop, &office_data.copy, fetch_);
  if (!offices_) return failed(office_data);
  datasets_used_.push_back(std::move(office_data));
  return true;
}

std::string DatasetLookups::address_data_date() const {
  for (const DatasetUsed& dataset : datasets_used_) {
    if (dataset.label == engine::postal_dataset().label) return dataset.copy.date;
  }
  return {};
}

ZipcodeAnswer DatasetLookups::find_zipcode(std::string_view address, std::string_view office_name) const {
  for (const std::string_view text : {address, office_name}) {
    if (characters_up_to_limit(text) > kMaxSearchedCharacters) return {"---", std::nullopt, std::nullopt, engine::utf8::length(text)};
  }
  if (!office_name.empty() && offices_) {
    auto office = engine::find_office_code(*offices_, address, office_name);
    if (office.outcome != engine::Outcome::not_found) {
      std::string code = cell_text(office.outcome, office.code);
      return {std::move(code), std::nullopt, std::move(office)};
    }
  }
  if (!addresses_) return {"---", std::nullopt, std::nullopt};
  auto result = engine::AddressLookup(*addresses_).find(address);
  std::string code = cell_text(result.outcome, result.code);
  return {std::move(code), std::move(result), std::nullopt};
}

std::vector<std::string> DatasetLookups::log_lines(std::string_view address, const ZipcodeAnswer& answer,
                                                  std::string_view office_name) const {
  if (answer.too_long > 0) {
    return {"文字数が多すぎるため検索しませんでした（" + engine::with_thousands(answer.too_long) + " 文字）： " +
            log_excerpt(address)};
  }
  if (answer.office) return engine::office_lookup_log_lines(*offices_, address, office_name, *answer.office);
  if (!answer.lookup) return {};
  return engine::address_lookup_log_lines(*addresses_, address, *answer.lookup);
}

DatasetLookups::Explanation DatasetLookups::explain(const ZipcodeAnswer& answer) const {
  const auto joined = [](const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : " ") + code;
    return text;
  };
  if (answer.too_long > 0) return {"文字数超過", {}};
  if (answer.office) return {"事業所名", joined(engine::office_candidate_codes(*offices_, *answer.office))};
  if (!answer.lookup) return {"", {}};
  return {std::string(engine::address_step_name(answer.lookup->step)),
          joined(engine::candidate_codes(*addresses_, *answer.lookup))};
}

DatasetLookups::Explanation DatasetLookups::explain_zipcode(std::string_view address,
                                                           std::string_view office_name) const {
  return explain(find_zipcode(address, office_name));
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
