#pragma once
// The application's one door into the engine: acquiring the datasets a search
// needs, and looking up one row in either direction.
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/search/address_parts.h"
#include "app/enums.h"
#include "app/search/zipcode_check.h"
#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/codes/postal_code_index.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/office/office_index.h"
#include "tavoru_engine/office/office_lookup.h"

namespace tavoru::app {

// The label and date ("2026年5月22日") of each dataset with a kept copy in data_dir.
std::vector<std::pair<std::string, std::string>> kept_dataset_dates(const std::string& data_dir);

// The date of the kept copy of the address data in data_dir; empty without one.
std::string kept_address_data_date(const std::string& data_dir);

// The most characters of an address or office name a lookup reads. No address
// comes near it; a longer cell ("---") is text pasted by mistake, and looking
// it up would take minutes.
inline constexpr std::size_t kMaxSearchedCharacters = 1000;

// A row's postal code, and the lookup behind it: the address lookup when there
// was one (its notes are what the log writes for the row), else the office
// lookup that answered.
struct ZipcodeAnswer {
  std::string code;
  std::optional<tavoru::engine::AddressLookupResult> lookup;
  std::optional<tavoru::engine::OfficeLookupResult> office;
  // The characters of the cell too long to be looked up; 0 when looked up.
  std::size_t too_long = 0;
};

// What a row's "---" or "***" rests on, kept beside the list for the user: the
// step that decided, in the words of `tavoru-cli --explain` (事業所名 for an
// office), and for "***" each candidate code (seven digits) with the address
// it is published for.
struct RowCandidate {
  std::string code;
  std::string address;
  bool operator==(const RowCandidate&) const = default;
};
struct RowExplanation {
  std::string step;
  std::vector<RowCandidate> candidates;
  bool operator==(const RowExplanation&) const = default;
};

// A dataset a search acquired: its label (住所の郵便番号データ) and the copy used.
struct DatasetUsed {
  std::string label;
  tavoru::engine::AcquiredCopy copy;
};

// Fetches both datasets into data_dir the way a search does, with the site
// asked as fetch says, and builds no table: a fresh copy is checked and kept,
// or the kept one read. The datasets got, in order; one that could not be had
// and those after it are missing (the status and the log have said why).
std::vector<DatasetUsed> update_datasets(const std::string& data_dir, const tavoru::engine::FetchPolicy& fetch,
                                         const tavoru::engine::Logger& logger,
                                         const tavoru::engine::StatusCallback& show_status, std::stop_token stop = {});

// Once acquire has returned, the finds are const and may run on several
// threads at once; they log nothing.
class DatasetLookups {
 public:
  // show_status receives the acquisition's status texts; log its log lines.
  DatasetLookups(tavoru::engine::Logger logger, tavoru::engine::StatusCallback show_status);

  // Downloads (or takes the last good copy of) the address dataset and, when
  // offices is true, the office dataset into data_dir, and builds the indexes
  // for direction (both directions of the address data for a check). False, once the failure is shown and logged, when one cannot
  // be had, or once stop was requested (the previous copies stay as they were).
  bool acquire(SearchType direction, bool offices, const std::string& data_dir, std::stop_token stop = {});

  // Whether acquire asks the download site; TAVORU_MAX_AGE_HOURS until set.
  void set_fetch_policy(const tavoru::engine::FetchPolicy& fetch) { fetch_ = fetch; }

  // The datasets the last acquire got, in the order it got them (also those
  // got before one that could not be).
  const std::vector<DatasetUsed>& datasets_used() const { return datasets_used_; }
  // When the last acquire could not get a dataset: the dataset's label and
  // what kept it from any copy (the path and the cause); empty when unknown.
  const std::string& failure() const { return failure_; }
  // The date of the copy of the address data the last acquire got; empty without one.
  std::string address_data_date() const;

  // The postal code of an address, or of an office by its name first: seven
  // digits, "---" (not found) or "***" (several codes). Logs nothing.
  ZipcodeAnswer find_zipcode(std::string_view address, std::string_view office_name) const;

  // What the lookups find for a written postal code and the address and
  // office name beside it: one office lookup and one address lookup (kept in
  // lookup for the log). Logs nothing.
  CheckFacts check_facts(std::string_view zipcode, std::string_view address, std::string_view office_name,
                         ZipcodeAnswer& lookup) const;

  // An address's parts, the place as the address data spells it (the
  // prefecture or county added where it was left out), from one address
  // lookup; all empty when the address fits no place, the place alone as far
  // as several places agree.
  AddressParts split_address(std::string_view address) const;

  // The log lines of an answer of find_zipcode for address (and office_name),
  // for the caller to write: an office "***" logs its candidate offices.
  std::vector<std::string> log_lines(std::string_view address, const ZipcodeAnswer& answer,
                                     std::string_view office_name = {}) const;

  // The explanation of an answer of find_zipcode, read off the answer itself:
  // nothing is looked up again.
  RowExplanation explanation(const ZipcodeAnswer& answer) const;

  // Why find_zipcode gave answer, in words a user understands: the step that
  // decided (事業所名 for an office) and, for "***", the candidate codes joined
  // by spaces. Read off the answer: nothing is looked up again.
  struct Explanation {
    std::string step;
    std::string candidates;
  };
  Explanation explain(const ZipcodeAnswer& answer) const;
  // explain of find_zipcode: for a row no search has looked up (one a completion kept).
  Explanation explain_zipcode(std::string_view address, std::string_view office_name) const;

  // The address and the office name of a postal code (the name empty for an
  // address code); "---" or "***" in the address when not found or several.
  std::pair<std::string, std::string> address_of(std::string_view zipcode) const;

 private:
  tavoru::engine::Logger logger_;
  tavoru::engine::StatusCallback show_status_;
  tavoru::engine::FetchPolicy fetch_{false, tavoru::engine::max_age_setting()};
  // Built once by acquire, then only read.
  std::shared_ptr<const tavoru::engine::AddressIndex> addresses_;
  std::shared_ptr<const tavoru::engine::PostalCodeIndex> postal_codes_;
  std::shared_ptr<const tavoru::engine::OfficeIndex> offices_;
  std::vector<DatasetUsed> datasets_used_;
  std::string failure_;
};

}  // namespace tavoru::app
