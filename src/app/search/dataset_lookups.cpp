#include "app/search/dataset_lookups.h"

#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/unicode.h"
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

// The bytes of town (normalised) that rest begins with: the whole town, or the
// longest part of it that the text follows with its number.
std::size_t written_town_length(std::string_view town, std::string_view rest) {
  if (rest.starts_with(town)) return town.size();
  std::size_t longest = 0;
  for (std::size_t i = 0; i < town.size();) {
    engine::utf8::next(town, i);
    if (!rest.starts_with(town.substr(0, i))) break;
    if (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') longest = i;
  }
  return longest;
}

// Whether the number part begins with a 条 (2条3丁目): else the parse's 条 is the town's.
bool begins_with_jyo(std::string_view number_text) {
  const std::size_t digits = number_text.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos && number_text.substr(digits).starts_with("条");
}

// A building's name as the address writes it: the parsed name is
// normalised (spaces dropped, small kana and variants unified, numerals
// before 番 or 階 in digits), so it is found in the written text code point
// by code point through the same normalisation, a run of kanji numerals
// standing for a run of digits; empty when it is not found.
std::string name_as_written(std::string_view address, std::string_view name) {
  static constexpr std::u32string_view kKanjiNumerals = U"〇一二三四五六七八九十百千";
  const auto is_digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  if (name.empty()) return {};
  const std::string written = engine::unicode::nfkc(address);
  // Most names are written as the parse has them.
  if (const std::size_t at = written.rfind(name); at != std::string::npos) return written.substr(at, name.size());
  struct Point {
    char32_t folded;  // the code point normalised on its own, or itself when that is not one code point
    std::size_t at;   // its byte offset in written
  };
  std::vector<Point> points;
  for (std::size_t i = 0; i < written.size();) {
    const std::size_t at = i;
    const char32_t cp = engine::utf8::next(written, i);
    const std::string folded = engine::normalize_address(std::string_view(written).substr(at, i - at));
    std::size_t f = 0;
    const char32_t one = folded.empty() ? cp : engine::utf8::next(folded, f);
    points.push_back({f == folded.size() ? one : cp, at});
  }
  std::u32string wanted;
  for (std::size_t i = 0; i < name.size();) wanted += engine::utf8::next(name, i);
  const auto kanji_numeral = [&](std::size_t i) {
    return kKanjiNumerals.find(points[i].folded) != std::u32string_view::npos;
  };
  // From the end: the building follows the number part.
  for (std::size_t start = points.size(); start-- > 0;) {
    std::size_t i = start;
    std::size_t k = 0;
    while (k < wanted.size() && i < points.size()) {
      if (k > 0 && engine::unicode::is_white_space(points[i].folded)) {
        ++i;
      } else if (points[i].folded == wanted[k]) {
        ++i;
        ++k;
      } else if (is_digit(wanted[k]) && kanji_numeral(i)) {
        while (i < points.size() && kanji_numeral(i)) ++i;
        while (k < wanted.size() && is_digit(wanted[k])) ++k;
      } else {
        break;
      }
    }
    if (k == wanted.size()) {
      const std::size_t end = i < points.size() ? points[i].at : written.size();
      return written.substr(points[start].at, end - points[start].at);
    }
  }
  return {};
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
  const bool to_zipcode = direction != SearchType::kToAddress;
  DatasetUsed address_data{engine::postal_dataset().label, {}};
  const auto failed = [this](const DatasetUsed& dataset) {
    if (!dataset.copy.problem.empty()) failure_ = dataset.label + ": " + dataset.copy.problem;
    return false;
  };
  if (direction != SearchType::kToZipcode && direction != SearchType::kToAddress) {
    const auto both = engine::load_address_indexes(data_dir, logger_, show_status_, stop, &address_data.copy, fetch_);
    if (!both) return failed(address_data);
    addresses_ = both->addresses;
    postal_codes_ = both->codes;
  } else if (to_zipcode) {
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

CheckFacts DatasetLookups::check_facts(std::string_view zipcode, std::string_view address,
                                       std::string_view office_name, ZipcodeAnswer& lookup) const {
  CheckFacts facts;
  // A cell too long to be an address is not looked up, as in a search.
  if (characters_up_to_limit(address) > kMaxSearchedCharacters) address = {};
  if (characters_up_to_limit(office_name) > kMaxSearchedCharacters) office_name = {};
  if (std::string digits = engine::unicode::digits_only(zipcode); digits.size() == 7) facts.written = std::move(digits);
  if (!facts.written.empty() && postal_codes_) {
    facts.in_address_data = postal_codes_->row_with_zipcode(facts.written) != engine::PostalCodeIndex::kNoRow;
  }
  if (offices_) {
    if (!facts.written.empty()) {
      for (const std::uint32_t row : offices_->rows_with_zipcode(facts.written)) {
        const engine::OfficeRow& office = (*offices_)[row];
        facts.offices.push_back({std::string(office.published_office_name), std::string(office.published_address),
                                 engine::office_address_fits(*offices_, row, address)});
      }
    }
    if (!office_name.empty()) {
      const auto office = engine::find_office_code(*offices_, address, office_name);
      if (office.outcome == engine::Outcome::found) facts.office_code = office.code;
    }
  }
  if (!addresses_) return facts;
  auto result = engine::AddressLookup(*addresses_).find(address);
  facts.outcome = result.outcome;
  facts.code = result.code;
  if (result.outcome == engine::Outcome::several) facts.candidates = engine::candidate_codes(*addresses_, result);
  facts.municipality_unknown =
      result.outcome == engine::Outcome::not_found && result.step == engine::AddressStep::municipality;
  lookup = {cell_text(result.outcome, result.code), std::move(result), std::nullopt};
  return facts;
}

AddressParts DatasetLookups::split_address(std::string_view address) const {
  AddressParts parts;
  if (!addresses_ || !postal_codes_ || characters_up_to_limit(address) > kMaxSearchedCharacters) return parts;
  // The address read once: the lookup decides from the parse, and the parts
  // are read off the same normalised text.
  const engine::AddressLookup lookup(*addresses_);
  const engine::ParsedAddress parsed = lookup.read(address);
  const auto result = lookup.find(parsed);
  std::vector<std::string> codes;
  if (result.outcome == engine::Outcome::found) codes = {result.code};
  if (result.outcome == engine::Outcome::several) codes = engine::candidate_codes(*addresses_, result);
  const std::string& text = parsed.normalized;
  // The published row whose place begins the text longest: the place is
  // written with the prefecture or without, with the county or without, and
  // with as much of its town area as the text has before its number (a
  // building's row names the building after the town).
  std::size_t best_length = 0;
  std::uint32_t best_row = 0;
  std::size_t town_points = 0;  // of the row's town area, the code points the text has
  for (const std::string& code : codes) {
    for (const std::uint32_t row : postal_codes_->rows_with_zipcode(code)) {
      const std::string_view city = postal_codes_->city(row);
      const std::size_t county = city.find("郡");
      const std::string pref = engine::normalize_address(postal_codes_->pref(row));
      const std::string town = engine::normalize_address(town_without_remarks(postal_codes_->town_area(row)));
      std::vector<std::string> municipalities = {engine::normalize_address(city)};
      if (county != std::string_view::npos) {
        municipalities.push_back(engine::normalize_address(city.substr(county + std::string_view("郡").size())));
      }
      for (const std::string& municipality : municipalities) {
        for (const bool pref_written : {true, false}) {
          const std::string place = (pref_written ? pref : std::string()) + municipality;
          if (!text.starts_with(place)) continue;
          const std::size_t town_bytes = written_town_length(town, std::string_view(text).substr(place.size()));
          if (place.size() + town_bytes <= best_length) continue;
          best_length = place.size() + town_bytes;
          best_row = row;
          town_points = engine::utf8::length(std::string_view(town).substr(0, town_bytes));
        }
      }
    }
  }
  if (best_length == 0) return parts;
  parts.prefecture = postal_codes_->pref(best_row);
  parts.municipality = postal_codes_->city(best_row);
  const std::string town = town_without_remarks(postal_codes_->town_area(best_row));
  parts.town_area = town.substr(0, engine::utf8::offset_of(town, town_points));
  const std::string_view after_place = std::string_view(text).substr(best_length);
  if (parts.town_area.empty()) {
    // No town of the data begins the rest (a catch-all row, a Kyoto street
    // description): the text before the parse's number part is the town as
    // written (a 条 the place keeps with it), else the text before a digit.
    const std::string_view after_parsed_place = std::string_view(parsed.text).substr(parsed.place.size());
    parts.town_area = after_place.ends_with(after_parsed_place)
                          ? after_place.substr(0, after_place.size() - after_parsed_place.size())
                          : after_place.substr(0, after_place.find_first_of("0123456789"));
  }
  // The number part and the building as the lookup read them; a 条 the
  // town holds (北一条西) is no part of the number.
  parts.number = number_text(parsed.numbers, begins_with_jyo(parsed.number_text));
  parts.building =
      building_text(parsed.building, name_as_written(address, parsed.building.name), parsed.rest);
  return parts;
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

RowExplanation DatasetLookups::explanation(const ZipcodeAnswer& answer) const {
  // Each candidate code once, in table order, with the address it is published for.
  RowExplanation explained;
  const auto add = [&](std::string_view code, std::string_view address) {
    const bool listed = std::any_of(explained.candidates.begin(), explained.candidates.end(),
                                    [&](const RowCandidate& c) { return c.code == code; });
    if (!listed) explained.candidates.push_back({std::string(code), std::string(address)});
  };
  if (answer.too_long > 0) return {"文字数超過", {}};
  if (answer.office) {
    explained.step = "事業所名";
    for (const std::uint32_t id : answer.office->rows) add((*offices_)[id].zipcode, (*offices_)[id].published_address);
    return explained;
  }
  if (!answer.lookup) return {"", {}};
  explained.step = std::string(engine::address_step_name(answer.lookup->step));
  for (const engine::LookupNote& note : answer.lookup->notes) {
    if (note.kind != engine::NoteKind::several_codes) continue;
    for (const std::uint32_t id : note.rows) add((*addresses_)[id].zipcode, (*addresses_)[id].address);
  }
  return explained;
}

DatasetLookups::Explanation DatasetLookups::explain(const ZipcodeAnswer& answer) const {
  RowExplanation explained = explanation(answer);
  std::string codes;
  for (const RowCandidate& candidate : explained.candidates) codes += (codes.empty() ? "" : " ") + candidate.code;
  return {std::move(explained.step), std::move(codes)};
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
