/*
 * Loads the indexes one search needs and answers single lookups against them in the form list
 * cells take. acquire loads the address index (to-zipcode) or the postal-code index (to-address),
 * then optionally the office index, and records each loaded dataset's copy in datasets_used_; it
 * has to run before the lookups, which answer "---" when their index is absent. find_zipcode tries
 * the office index first when given an office name, and keeps the address lookup it falls back to.
 * log_lines, explanation and explain_zipcode read that kept lookup to describe how a code was
 * chosen, and dereference addresses_ whenever it is present.
 */
#include "app/dataset_lookups.h"

#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/office/office_lookup.h"

namespace tavoru::app {

namespace engine = tavoru::engine;

namespace {

// A lookup's answer as a list cell writes it: the code or address, "---" for
// none, "***" for several.
std::string cell_text(engine::Outcome outcome, const std::string& value) {
  // not_found and several replace value entirely; every other outcome passes value through
  // unchanged.
  if (outcome == engine::Outcome::not_found) return "---";
  if (outcome == engine::Outcome::several) return "***";
  return value;
}

}  // namespace

// The postal dataset is checked before the office one, and only a dataset with a kept copy date in
// data_dir appears, so the vector may hold zero, one or two (label, date) pairs.
std::vector<std::pair<std::string, std::string>> kept_dataset_dates(const std::string& data_dir) {
  std::vector<std::pair<std::string, std::string>> dates;
  for (const engine::DatasetDescription* dataset : {&engine::postal_dataset(), &engine::office_dataset()}) {
    if (auto date = engine::kept_copy_date(*dataset, data_dir)) dates.emplace_back(dataset->label, std::move(*date));
  }
  return dates;
}

// An empty string means no postal copy is kept in data_dir.
std::string kept_address_data_date(const std::string& data_dir) {
  return engine::kept_copy_date(engine::postal_dataset(), data_dir).value_or(std::string());
}

DatasetLookups::DatasetLookups(engine::Logger logger, engine::StatusCallback show_status)
    : logger_(std::move(logger)), show_status_(std::move(show_status)) {}

// datasets_used_ is cleared first, so after a false return it lists only the datasets loaded
// before the failure. The direction decides whether addresses_ or postal_codes_ is loaded; the
// other keeps whatever an earlier call left in it.
bool DatasetLookups::acquire(SearchType direction, bool offices, const std::string& data_dir, std::stop_token stop) {
  datasets_used_.clear();
  const bool to_zipcode = direction == SearchType::kToZipcode;
  DatasetUsed address_data{engine::postal_dataset().label, {}};
  if (to_zipcode) {
    addresses_ = engine::load_address_index(data_dir, logger_, show_status_, stop, &address_data.copy);
    if (!addresses_) return false;
  } else {
    postal_codes_ = engine::load_postal_code_index(data_dir, logger_, show_status_, stop, &address_data.copy);
    if (!postal_codes_) return false;
  }
  datasets_used_.push_back(std::move(address_data));
  // Without offices the office index is not loaded, and offices_ is left as it was.
  if (!offices) return true;
  DatasetUsed office_data{engine::office_dataset().label, {}};
  // The office index is built for the same direction as the address data.
  offices_ = engine::load_office_index(
      to_zipcode ? engine::Direction::address_to_code : engine::Direction::code_to_address, data_dir, logger_,
      show_status_, stop, &office_data.copy);
  if (!offices_) return false;
  datasets_used_.push_back(std::move(office_data));
  return true;
}

// Empty until acquire has recorded the postal dataset, for example before any acquire or after its
// address load failed.
std::string DatasetLookups::address_data_date() const {
  for (const DatasetUsed& dataset : datasets_used_) {
    if (dataset.label == engine::postal_dataset().label) return dataset.copy.date;
  }
  return {};
}

// The office index decides only when it finds something: several gives "***" at once, but
// not_found falls through to the address lookup. An office answer carries no lookup, and the
// explaining methods read that as office origin.
ZipcodeAnswer DatasetLookups::find_zipcode(std::string_view address, std::string_view office_name) const {
  if (!office_name.empty() && offices_) {
    const auto office = engine::find_office_code(*offices_, address, office_name);
    if (office.outcome != engine::Outcome::not_found) return {cell_text(office.outcome, office.code), std::nullopt};
  }
  // With no address index there is nothing to explain, so the lookup stays empty.
  if (!addresses_) return {"---", std::nullopt};
  auto result = engine::AddressLookup(*addresses_).find(address);
  std::string code = cell_text(result.outcome, result.code);
  return {std::move(code), std::move(result)};
}

// Empty for office answers and for "---" answers given without an address index.
std::vector<std::string> DatasetLookups::log_lines(std::string_view address, const ZipcodeAnswer& answer) const {
  if (!answer.lookup) return {};
  return engine::address_lookup_log_lines(*addresses_, address, *answer.lookup);
}

// For several_codes notes, each distinct zipcode is listed once, in order of first appearance,
// with the address of the first row that has it; rows with codes A, B, A give two candidates.
RowExplanation DatasetLookups::explanation(const ZipcodeAnswer& answer) const {
  if (!answer.lookup) return {"事業所名", {}};
  RowExplanation explained{std::string(engine::address_step_name(answer.lookup->step)), {}};
  for (const engine::LookupNote& note : answer.lookup->notes) {
    if (note.kind != engine::NoteKind::several_codes) continue;
    for (const std::uint32_t id : note.rows) {
      const engine::AddressRow& row = (*addresses_)[id];
      const bool listed = std::any_of(explained.candidates.begin(), explained.candidates.end(),
                                      [&](const RowCandidate& c) { return c.code == row.zipcode; });
      if (!listed) explained.candidates.push_back({std::string(row.zipcode), std::string(row.address)});
    }
  }
  return explained;
}

DatasetLookups::Explanation DatasetLookups::explain_zipcode(std::string_view address,
                                                           std::string_view office_name) const {
  const ZipcodeAnswer answer = find_zipcode(address, office_name);
  // Without an address lookup behind it, an answer came from the office index.
  if (!answer.lookup) return {addresses_ ? "事業所名" : "", {}};
  // Candidate codes are joined by single spaces, so codes a, b, c give "a b c".
  std::string candidates;
  for (const std::string& code : engine::candidate_codes(*addresses_, *answer.lookup)) {
    candidates += (candidates.empty() ? "" : " ") + code;
  }
  return {std::string(engine::address_step_name(answer.lookup->step)), std::move(candidates)};
}

// Returns (address, office name). A found office fills both cells, with "***" in each for several
// matches; otherwise the postal-code index answers, always with an empty office name.
std::pair<std::string, std::string> DatasetLookups::address_of(std::string_view zipcode) const {
  if (offices_) {
    const auto office = engine::find_office(*offices_, zipcode);
    if (office.outcome != engine::Outcome::not_found) {
      return {cell_text(office.outcome, office.address), cell_text(office.outcome, office.office_name)};
    }
  }
  // With no postal-code index, the address cell reads "---".
  if (!postal_codes_) return {"---", std::string()};
  const auto address = engine::find_address(*postal_codes_, zipcode);
  return {cell_text(address.outcome, address.address), std::string()};
}

}  // namespace tavoru::app
