/*
 * Runs a search over an address list row by row, filling postal codes from addresses and office
 * names, or addresses and office names from postal codes. search_address_data first loads the
 * indexes the direction needs. _searching then looks up each row into column copies held in
 * Results and reports progress through _processing_every_time. Every INTERVAL rows it merges the
 * copies back into the list and saves a checkpoint. Abort is read from the shared variables after
 * each row. In completion mode only rows whose target is not yet acquired are searched.
 */
#include "app/searching.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/constants.h"
#include "app/working_file.h"
#include "tavoru_engine/address_lookup.h"
#include "tavoru_engine/datasets.h"
#include "tavoru_engine/office_lookup.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"

namespace app {

using for_addr_list::AddressList;
using for_addr_list::DisplayRow;
using tavoru::engine::fixed_decimals;
using tavoru::engine::with_thousands;

namespace {

using tavoru::engine::Outcome;

// A lookup's answer as a list cell writes it: the code or address, "---" for
// none, "***" for several.
std::string cell_text(Outcome outcome, const std::string& value) {
  if (outcome == Outcome::not_found) return "---";
  if (outcome == Outcome::several) return "***";
  return value;
}

bool is_seven_digits(std::string_view text) {
  // Accepts ASCII digits only, so a code that already has a hyphen is not hyphenated again.
  return text.size() == 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Rows per second; zero while no time has been measured, so that no text ever reads inf or nan.
double rows_per_second(std::size_t count, double seconds) {
  return seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
}

// count / total in percent, cut (not rounded) to one decimal.
std::string percent_cut(std::size_t count, std::size_t total) {
  // With 1 of 3 the per mille is 333, giving "33.3"; 2 of 3 gives "66.6", not 66.7. An empty total
  // reads 0.0.
  if (total == 0) return "0.0";
  const unsigned long long per_mille = static_cast<unsigned long long>(count) * 1000 / total;
  return std::to_string(per_mille / 10) + "." + std::to_string(per_mille % 10);
}

// Characters that carry no address or name: what is left tells whether a result was acquired.
bool in_removal_set(char32_t cp) {
  if (cp < 0x80) {
    const char c = static_cast<char>(cp);
    // ASCII letters, digits, the listed symbols and spaces are removed. Other characters are
    // removed only when they are whitespace or decimal digits, so kana and kanji always remain.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&\"'()=-~|\\@`{}[]+?;:<>/_").find(c) != std::string_view::npos ||
           tavoru::engine::unicode::is_white_space(cp);
  }
  return tavoru::engine::unicode::is_white_space(cp) || tavoru::engine::unicode::is_decimal_digit(cp);
}

bool empty_after_removal(std::string_view text) {
  // NFKC first turns full-width letters and digits into ASCII, so "ＡＢＣ１２３" is empty after removal
  // just as "ABC123" is.
  const std::string normalized = tavoru::engine::unicode::nfkc(text);
  std::size_t i = 0;
  while (i < normalized.size()) {
    if (!in_removal_set(tavoru::engine::utf8::next(normalized, i))) return false;
  }
  return true;
}

}  // namespace

double resident_memory_mb() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long size = 0;
  unsigned long long resident = 0;
  // Reads the resident page count, the second field of /proc/self/statm, and gives 0 when the file
  // cannot be read. For example, 25,600 pages of 4,096 bytes give 100.0 MB.
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Whole-column copies the loop writes into; only those of the searched direction are filled.
struct Searching::Results {
  std::vector<std::string> zipcodes;
  std::vector<std::string> addresses;
  std::vector<std::string> names;
};

Searching::Searching(SearchType search_type, bool complation_mode, SharedVars& shared_vars, tavoru::engine::Logger logger,
                     tavoru::engine::StatusCallback display_status, DisplayRowsCallback update_address_list)
    : _search_type(search_type),
      _complation_mode(complation_mode),
      _shared_vars(shared_vars),
      _logger(std::move(logger)),
      _display_status(std::move(display_status)),
      _update_addr_list(std::move(update_address_list)) {}

Searching::~Searching() = default;

bool Searching::_is_zipcode_unacquired(std::string_view zipcode) {
  // A cell counts as acquired only when digits_only leaves exactly seven characters.
  return zipcode.empty() || tavoru::engine::unicode::digits_only(zipcode).size() != 7;
}

bool Searching::_is_address_or_name_unacquired(std::string_view address, std::string_view name) {
  // Both the address and the name must hold something beyond the removal set, so a row with an
  // address but no name is still searched.
  return address.empty() || name.empty() || empty_after_removal(address) || empty_after_removal(name);
}

bool Searching::_is_unacquired(const AddressList& list, std::size_t i) const {
  // Outside completion mode every row is searched.
  if (!_complation_mode) return true;
  if (_search_type == SearchType::ADDR_TO_ZIP) return _is_zipcode_unacquired(list.column(for_addr_list::ZIPCODE)[i]);
  return _is_address_or_name_unacquired(list.column(for_addr_list::ADDRESS)[i], list.column(for_addr_list::NAME)[i]);
}

std::size_t Searching::_get_total(const AddressList& list) const {
  std::size_t total = 0;
  for (std::size_t i = 0; i < list.row_count(); ++i) total += _is_unacquired(list, i);
  return total;
}

// Code to address always loads office data; address to code loads it only when some row has an
// office name.
bool Searching::_is_need_jigyosyo_data(const AddressList& list) const {
  if (_search_type == SearchType::ZIP_TO_ADDR) return true;
  if (!list.has(for_addr_list::NAME)) return false;
  const auto& names = list.column(for_addr_list::NAME);
  return std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
}

std::string Searching::_get_zipcode(std::string_view address, std::string_view office_name) {
  std::string r = "---";
  // The office lookup comes first. Its "***" is kept, and only its "---" falls through to the
  // address lookup.
  if (!office_name.empty() && _office_index) {
    const auto office = tavoru::engine::find_office_code(*_office_index, address, office_name);
    r = cell_text(office.outcome, office.code);
  }
  if (r == "---" && _address_index) {
    const auto result = tavoru::engine::AddressLookup(*_address_index).find(address);
    tavoru::engine::log_address_lookup(_logger, *_address_index, address, result);
    r = cell_text(result.outcome, result.code);
  }
  // For example, "1234567" becomes "123-4567"; the markers are never hyphenated.
  if (_shared_vars.is_insert_hyphen && is_seven_digits(r)) r = r.substr(0, 3) + "-" + r.substr(3);
  return r;
}

std::pair<std::string, std::string> Searching::_get_address_and_office_name(std::string_view zipcode) {
  if (_office_index) {
    const auto office = tavoru::engine::find_office(*_office_index, zipcode);
    // An office answer, whether found or several, is used as is. Not found falls back to the
    // postal code index, whose rows get an empty office name.
    if (office.outcome != Outcome::not_found) {
      return {cell_text(office.outcome, office.address), cell_text(office.outcome, office.office_name)};
    }
  }
  if (!_postal_code_index) return {"---", std::string()};
  const auto address = tavoru::engine::find_address(*_postal_code_index, zipcode);
  return {cell_text(address.outcome, address.address), std::string()};
}

AddressList Searching::search_address_data(const AddressList& list, const ButtonCallback& disable_start_button) {
  _dataset_unavailable = false;
  // The loop below reads the postal code, address and name columns of every row regardless of
  // direction.
  AddressList L = for_addr_list::add_empty_columns(list);
  const std::size_t total = _get_total(L);
  _log_on_start(L, total);
  // With nothing to search, the status says so and the list is returned with the added columns.
  if (total == 0) {
    tavoru::engine::show_status(_display_status, "検索対象データがありません。");
    return L;
  }
  // The start button is disabled only while the datasets load and is enabled again before the rows
  // are searched.
  if (disable_start_button) disable_start_button(true);
  const bool get_zipcode = _search_type == SearchType::ADDR_TO_ZIP;
  const std::string dir(TEMP_DIR_PATH);
  namespace engine = tavoru::engine;
  bool acquired = false;
  if (get_zipcode) {
    _address_index = engine::load_address_index(dir, _logger, _display_status);
    acquired = _address_index != nullptr;
  } else {
    _postal_code_index = engine::load_postal_code_index(dir, _logger, _display_status);
    acquired = _postal_code_index != nullptr;
  }
  if (acquired && _is_need_jigyosyo_data(L)) {
    const auto direction = get_zipcode ? engine::Direction::address_to_code : engine::Direction::code_to_address;
    _office_index = engine::load_office_index(direction, dir, _logger, _display_status);
    acquired = _office_index != nullptr;
  }
  if (!acquired) {
    // The searcher has shown its failure; the screen's rules restore the button.
    _dataset_unavailable = true;
    return L;
  }
  if (disable_start_button) disable_start_button(false);

  _t0 = tavoru::engine::Clock::now();
  // A zero time point makes sure the first looked-up row is always reported.
  _last_report = tavoru::engine::Clock::time_point();
  const std::size_t count = _searching(L, total);
  const double elapsed = _elapsed();
  _log_on_exit(count, elapsed);
  tavoru::engine::show_status(_display_status, "検索が完了しました。\n[ 所要時間： " + tavoru::engine::timespan_to_string(elapsed, true, 0) +
                                           " （検索速度： " + fixed_decimals(rows_per_second(count, elapsed), 1) +
                                           " 件／秒）]");
  return for_addr_list::drop_empty_columns(L);
}

double Searching::_elapsed() const { return tavoru::engine::seconds_since(_t0); }

std::size_t Searching::_searching(AddressList& L, std::size_t total) {
  Results results;
  const bool to_zip = _search_type == SearchType::ADDR_TO_ZIP;
  if (to_zip) {
    // These are copies: the loop writes into them while merges reassign L.
    results.zipcodes = L.column(for_addr_list::ZIPCODE);
  } else {
    results.addresses = L.column(for_addr_list::ADDRESS);
    results.names = L.column(for_addr_list::NAME);
  }
  std::size_t count = 0;
  std::size_t last_looked_up = 0;
  bool reported = true;
  for (std::size_t i = 0; i < L.row_count(); ++i) {
    if (!_is_unacquired(L, i)) continue;
    // Column references are taken again on each row because a merge reassigns L, which would leave
    // earlier references dangling.
    const auto& zipcodes = L.column(for_addr_list::ZIPCODE);
    const auto& addresses = L.column(for_addr_list::ADDRESS);
    const auto& names = L.column(for_addr_list::NAME);
    if (to_zip) {
      results.zipcodes[i] = _get_zipcode(addresses[i], names[i]);
    } else {
      std::tie(results.addresses[i], results.names[i]) = _get_address_and_office_name(zipcodes[i]);
    }
    ++count;
    last_looked_up = i;
    const auto now = tavoru::engine::Clock::now();
    // A checkpoint's status follows the state it saves, so that state is reported too.
    reported = now - _last_report >= _progress_interval || count % INTERVAL == 0;
    _processing_every_time(L, results, i, count, total, reported);
    if (count % INTERVAL == 0) {
      // Merging before the checkpoint puts every row searched so far into the saved file.
      L = _marge_dataframe(L, results);
      _processing_at_regular_intervals(L, count, total);
    }
    // Abort is tested after the row is counted and reported, so the stopped row's result is kept.
    if (_shared_vars.is_abort) break;
  }
  // The last report always carries the state after the last looked-up row.
  if (!reported) _processing_every_time(L, results, last_looked_up, count, total, true);
  // The final merge covers the rows searched after the last checkpoint, also when the search was
  // aborted.
  L = _marge_dataframe(L, results);
  return count;
}

void Searching::_processing_every_time(const AddressList& L, const Results& results, std::size_t i,
                                       std::size_t count, std::size_t total, bool report) {
  // With i = 10, row_index is 5 and the window covers rows 4 to 11. Any i below 6 is treated as 6,
  // giving row_index 1 and rows 0 to 7.
  const std::size_t n = i < 6 ? 6 : i;
  _shared_vars.row_index = static_cast<std::int64_t>(n) - 5;
  // row_index is updated on every row, even when no status is shown.
  if (!report) return;
  _last_report = tavoru::engine::Clock::now();

  const double elapsed = _elapsed();
  const double speed = rows_per_second(count, elapsed);
  const std::string prefix = _complation_mode ? "【 補完モード 】 検索対象" : "住所リストの全";
  std::string text = prefix + " " + with_thousands(total) + " 件中 " + with_thousands(count) + " 件 （" +
                     percent_cut(count, total) + " ％） の検索が完了しました。";
  // Speed and remaining time are shown only once more than 20 rows are done; a zero speed gives 0
  // remaining.
  if (count > 20) {
    const double remaining = speed > 0 ? static_cast<double>(total - count) / speed : 0.0;
    text += "\n［ 平均検索速度： " + fixed_decimals(speed, 1) + " 件／秒 （推定残り時間： " +
            tavoru::engine::timespan_to_string(remaining, true, 0) + "）］";
  }
  tavoru::engine::show_status(_display_status, text);

  if (!_update_addr_list) return;
  // Rows n-6 to n+1: from the seventh looked-up row on, the current row is the seventh line.
  const std::size_t first = n - 6;
  // Near the end of the list the window stops at the last row.
  const std::size_t last = std::min(L.row_count(), n + 2);
  const auto& rows = L.rows();
  const auto& zipcodes = L.column(for_addr_list::ZIPCODE);
  const auto& addresses = L.column(for_addr_list::ADDRESS);
  const auto& names = L.column(for_addr_list::NAME);
  const bool to_zip = _search_type == SearchType::ADDR_TO_ZIP;
  std::vector<DisplayRow> window;
  for (std::size_t p = first; p < last; ++p) {
    // The row label is empty when the list carries no row numbers. The searched columns come from
    // Results and the others from L.
    window.push_back(DisplayRow{rows.empty() ? std::string() : std::to_string(rows[p]),
                                to_zip ? results.zipcodes[p] : zipcodes[p],
                                to_zip ? addresses[p] : results.addresses[p], to_zip ? names[p] : results.names[p]});
  }
  _update_addr_list(window);
}

AddressList Searching::_marge_dataframe(const AddressList& L, const Results& results) const {
  if (_search_type == SearchType::ADDR_TO_ZIP) {
    // Only the columns of the search direction are replaced; the address direction replaces both
    // address and name.
    return L.with_column(std::string(for_addr_list::ZIPCODE), for_addr_list::make_column(results.zipcodes));
  }
  return L.with_column(std::string(for_addr_list::ADDRESS), for_addr_list::make_column(results.addresses))
      .with_column(std::string(for_addr_list::NAME), for_addr_list::make_column(results.names));
}

// Logs progress and memory, shows that a save is under way, then saves L as the checkpoint.
void Searching::_processing_at_regular_intervals(const AddressList& L, std::size_t count, std::size_t total) {
  const double elapsed = _elapsed();
  const double memory = resident_memory_mb();
  tavoru::engine::log_info(_logger, with_thousands(total) + " 件中 " + with_thousands(count) + " 件（" +
                                percent_cut(count, total) + " ％）完了　[" + tavoru::engine::timespan_to_string(elapsed) +
                                "] （平均検索速度： " + fixed_decimals(rows_per_second(count, elapsed), 1) +
                                " 件／秒）");
  tavoru::engine::log_info(_logger, "メモリ使用量： " + fixed_decimals(memory, 1) + " MB");
  tavoru::engine::show_status(_display_status,
                      "住所リストを一時保存しています...\n[ メモリ使用量： " + fixed_decimals(memory, 1) + " MB ]");
  // A failed checkpoint is only logged by the writer; the search goes on.
  file_io::save_temp_file(L, _logger);
}

void Searching::_log_on_start(const AddressList& L, std::size_t total) const {
  tavoru::engine::log_info(_logger, "-------- 検索を開始しました --------");
  tavoru::engine::log_info(_logger, std::string("検索モード： ") + (_complation_mode ? "補完モード" : "新規検索"));
  tavoru::engine::log_info(_logger, "検索の種類： " + std::string(name(_search_type)));
  tavoru::engine::log_info(_logger, "住所リストの総件数： " + with_thousands(L.row_count()) + " 件");
  tavoru::engine::log_info(_logger, "検索対象データの件数： " + with_thousands(total) + " 件");
  tavoru::engine::log_info(_logger, "メモリ使用量： " + fixed_decimals(resident_memory_mb(), 1) + " MB");
  // With nothing to search, the run is closed in the log here, since _log_on_exit is not reached
  // on that path.
  if (total == 0) {
    tavoru::engine::log_info(_logger, "検索対象データがありません。");
    tavoru::engine::log_info(_logger, "-------- 検索が完了しました --------");
  }
}

void Searching::_log_on_exit(std::size_t count, double elapsed) const {
  // Memory and speed are logged only when some row was searched.
  if (count > 0) {
    tavoru::engine::log_info(_logger, "メモリ使用量： " + fixed_decimals(resident_memory_mb(), 1) + " MB");
    tavoru::engine::log_info(_logger, "検索件数： " + with_thousands(count) + " 件　　平均検索速度： " +
                                  fixed_decimals(rows_per_second(count, elapsed), 1) + " 件／秒");
  }
  // The abort flag tells a stopped search from a finished one.
  const std::string state = _shared_vars.is_abort ? "検索を中断しました" : "検索が完了しました";
  tavoru::engine::log_info(_logger, "-------- " + state + " [" + tavoru::engine::timespan_to_string(elapsed) + "]--------");
}

}  // namespace app
