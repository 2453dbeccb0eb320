/*
 * Runs one search over an address list. run adds the empty result columns, counts the rows to look
 * up and acquires the datasets; then look_up_rows hands each selected row to a pool through
 * run_in_order and commits the answers one by one in row order. Each commit stores its answer in
 * Results, copies of the columns kept apart from the list, and reports progress at most once per
 * progress_interval_. When the CheckpointSchedule says so, it also starts a background write of
 * the list merged with the results so far. merge_results folds Results into the list only after
 * the pool has finished, so the pool reads an unchanged list throughout.
 */
#include "app/search/batch_search.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "app/search/checkpoint_writer.h"
#include "app/search/completion.h"
#include "app/app_folders.h"
#include "app/constants.h"
#include "app/search/zipcode_check.h"
#include "app/list/mailing_address.h"

namespace tavoru::app {

using tavoru::engine::fixed_decimals;
using tavoru::engine::with_thousands;

namespace {

// Only ASCII digits count: "123-4567", "---" and "***" fail, so look_up adds a hyphen only to a
// bare seven-digit code.
bool is_seven_digits(std::string_view text) {
  return text.size() == 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Rows per second; zero while no time has been measured, so that no text ever reads inf or nan.
double rows_per_second(std::size_t count, double seconds) {
  return seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
}

// count / total in percent, cut (not rounded) to one decimal.
std::string percent_cut(std::size_t count, std::size_t total) {
  if (total == 0) return "0.0";
  // The product is formed in unsigned long long before dividing. Worked: count 2, total 3 gives
  // 2000 / 3 = 666 per mille, written "66.6", where rounding would give 66.7.
  const unsigned long long per_mille = static_cast<unsigned long long>(count) * 1000 / total;
  return std::to_string(per_mille / 10) + "." + std::to_string(per_mille % 10);
}

}  // namespace

// The first two fields of /proc/self/statm are the total and resident sizes in pages; the resident
// pages are multiplied by the page size. A failed read, such as where /proc is absent, gives 0.
double resident_memory_mb() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long size = 0;
  unsigned long long resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Columns the current direction fills come from the in-progress result vectors, the others from
// the list itself. An empty list_.rows() gives an empty row text, and an empty verdicts_ (every
// direction but kCheck) gives an empty verdict. position must be below the list's row count.
DisplayRow SearchedRows::at(std::size_t position) const {
  const auto& rows = list_.rows();
  const bool to_zipcode = direction_ == SearchType::kToZipcode;
  const bool to_address = direction_ == SearchType::kToAddress;
  return DisplayRow{rows.empty() ? std::string() : std::to_string(rows[position]),
                    to_zipcode ? zipcodes_[position] : list_.column(kZipcodeColumn)[position],
                    to_address ? addresses_[position] : list_.column(kAddressColumn)[position],
                    to_address ? names_[position] : list_.column(kNameColumn)[position],
                    verdicts_.empty() ? std::string() : verdicts_[position]};
}

// The columns the search fills in (zipcode, or address and name), as they are
// so far: the list's own texts until a row is looked up.
struct BatchSearch::Results {
  // Set only for kToZipcode, as addresses and names are only for kToAddress. Each starts as a copy
  // of the list's column, so rows not looked up keep their own text.
  std::vector<std::string> zipcodes;
  std::vector<std::string> addresses;
  std::vector<std::string> names;
  // The columns of added_columns(direction), in order.
  std::vector<std::vector<std::string>> added;
  // Sized to the row count in look_up_rows only for kToZipcode; it stays empty otherwise, and
  // explanations() then returns it empty.
  std::vector<std::optional<DatasetLookups::Explanation>> explanations;  // with explain_ on
};

// One looked-up row: its postal code and the log lines of its lookup (made
// on the thread that looked it up), or its address and office name.
struct BatchSearch::Answer {
  // Only the fields of the search's direction are filled: zipcode and its companions for
  // kToZipcode, address and name for kToAddress, and added for kCheck, kSplit and kNormalize
  // (kCheck also sets log_lines).
  std::string zipcode;
  std::vector<std::string> log_lines;
  std::optional<DatasetLookups::Explanation> explanation;  // with explain_ on
  std::optional<RowExplanation> unresolved;                 // for "---" and "***"
  std::string address;
  std::string name;
  std::vector<std::string> added;  // one text per column of added_columns(direction)
};

// Members are initialised in declaration order, so logger_ copies logger before lookups_ takes it
// by move. The status callback captures progress by reference, so progress must outlive this
// object.
BatchSearch::BatchSearch(SearchOptions options, tavoru::engine::Logger logger, SearchProgress& progress)
    : options_(options),
      logger_(logger),
      progress_(progress),
      lookups_(std::move(logger), [&progress](const std::string& text) { progress.show_status(text); }),
      threads_(default_thread_count()) {}

// kToAddress and kCheck always load offices, kToZipcode only when some row has a non-empty office
// name, and the other directions never do. has() is tested before the name column is read.
bool BatchSearch::needs_offices(const AddressList& list) const {
  if (options_.direction == SearchType::kToAddress || options_.direction == SearchType::kCheck) return true;
  if (options_.direction != SearchType::kToZipcode) return false;
  if (!list.has(kNameColumn)) return false;
  const auto& names = list.column(kNameColumn);
  return std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
}

AddressList BatchSearch::run(const AddressList& list, std::stop_token stop) {
  // Reset first, so that a run returning early leaves no results of the previous run behind.
  dataset_unavailable_ = false;
  explanations_.clear();
  unresolved_.clear();
  // The added columns let the row selection and the lookups read every data column by name; the
  // early returns still hand back the caller's list, not this one.
  AddressList searched = add_empty_columns(list);
  const std::size_t total = count_rows_to_search(searched, options_);
  log_start(searched, total);
  // A search that looks nothing up hands the list back as it was: empty result
  // columns would make the next search ask about completing data that is not there.
  if (total == 0) {
    progress_.show_status("検索対象データがありません。");
    return list;
  }
  progress_.acquiring_datasets(true);
  if (!lookups_.acquire(options_.direction, needs_offices(searched), app_folders().datasets, stop)) {
    // The acquisition has shown its failure, or that it was stopped, which is no failure.
    dataset_unavailable_ = !stop.stop_requested();
    // Only a stopped acquisition logs an end line, with zero rows and zero time.
    if (!dataset_unavailable_) log_end(0, 0.0, true);
    return list;
  }
  progress_.acquiring_datasets(false);

  // start_ is set after the acquisition, so download time counts toward neither the speed nor the
  // checkpoint spacing. Resetting last_report_ to the clock's epoch lets the interval test pass on
  // the first commit.
  start_ = tavoru::engine::Clock::now();
  last_report_ = tavoru::engine::Clock::time_point();
  const std::size_t count = look_up_rows(searched, total, stop);
  const double elapsed = tavoru::engine::seconds_since(start_);
  log_end(count, elapsed, stop.stop_requested());
  std::string completion = "検索が完了しました。\n[ 所要時間： " + tavoru::engine::timespan_to_string(elapsed, true, 0) +
                           " （検索速度： " + fixed_decimals(rows_per_second(count, elapsed), 1) + " 件／秒）]";
  if (options_.direction == SearchType::kCheck) {
    // verdict_counts reads the verdict column that merge_results has just written into searched.
    const std::string counts = verdict_counts(searched.column(kVerdictColumn));
    tavoru::engine::log_info(logger_, "判定： " + counts);
    completion += "\n" + counts;
  }
  progress_.show_completion(completion);
  // Added columns follow the list's own, even where a row was not looked up.
  AddressList result = drop_empty_columns(searched);
  for (const std::string_view column : added_columns(options_.direction)) {
    result = result.with_column(std::string(column), searched.shared_column(column));
  }
  return result;
}

// Returns the number of rows committed, which is below total when a stop ends the search early.
std::size_t BatchSearch::look_up_rows(AddressList& list, std::size_t total, const std::stop_token& stop) {
  const SearchType direction = options_.direction;
  Results results;
  if (direction == SearchType::kToZipcode) {
    results.zipcodes = list.column(kZipcodeColumn);
    if (explain_) results.explanations.resize(list.row_count());
  } else if (direction == SearchType::kToAddress) {
    results.addresses = list.column(kAddressColumn);
    results.names = list.column(kNameColumn);
  }
  // One vector per added column, each as long as the list; rows that are not looked up keep empty
  // strings.
  results.added.assign(added_columns(direction).size(), std::vector<std::string>(list.row_count()));
  std::vector<std::size_t> positions;
  positions.reserve(total);
  // positions maps the pool's ordinal n to the list row i. Its size equals total, because both
  // come from is_row_to_search with the same options.
  for (std::size_t i = 0; i < list.row_count(); ++i) {
    if (is_row_to_search(list, i, options_)) positions.push_back(i);
  }
  // The pool reads the list's columns; the results go to their own columns
  // until the end, each checkpoint writing a copy of the list with them.
  const auto& zipcodes = list.column(kZipcodeColumn);
  const auto& addresses = list.column(kAddressColumn);
  const auto& names = list.column(kNameColumn);
  // The writer reports each finished write to the schedule, which uses the write's cost to space
  // the next one on long lists.
  CheckpointSchedule schedule(total, start_);
  CheckpointWriter writer(logger_, schedule, checkpoint_path_);
  std::size_t count = 0;
  // Starting true means no final report is made when no row was committed, so positions[count - 1]
  // is never read with count 0.
  bool reported = true;
  // Runs once per row in ordinal order, and its return value says whether to go on. poll first
  // collects a finished checkpoint, so the lines that checkpoint held are logged before this row's
  // lines.
  auto commit = [&](std::size_t n, Answer& answer) {
    const std::size_t i = positions[n];
    writer.poll();
    // While a checkpoint is in flight, writer.log holds these lines back, so the log stays in row
    // order behind the checkpoint's own lines.
    for (std::string& line : answer.log_lines) writer.log(std::move(line));
    if (direction == SearchType::kToZipcode) {
      if (answer.unresolved) unresolved_.emplace_back(i, std::move(*answer.unresolved));
      results.zipcodes[i] = std::move(answer.zipcode);
      if (explain_) results.explanations[i] = std::move(answer.explanation);
    } else if (direction == SearchType::kToAddress) {
      results.addresses[i] = std::move(answer.address);
      results.names[i] = std::move(answer.name);
    }
    for (std::size_t c = 0; c < answer.added.size(); ++c) results.added[c][i] = std::move(answer.added[c]);
    // Commits arrive in order, so after ordinal n exactly n + 1 rows are done.
    count = n + 1;
    // A checkpoint's status follows the state it saves, so that state is reported too.
    const bool checkpoint = schedule.is_due(count, tavoru::engine::Clock::now());
    // Worked: with the default 20 ms interval and rows committed 5 ms apart, about every fourth
    // row is reported. When the last row sets reported to false, the final report after the pool
    // runs.
    reported = checkpoint || tavoru::engine::Clock::now() - last_report_ >= progress_interval_;
    if (reported) report_progress(list, results, i, count, total);
    // The progress report comes before the checkpoint, so the saving status shown in
    // save_checkpoint is the text left on screen.
    if (checkpoint) save_checkpoint(list, results, count, total, writer);
    return !stop.stop_requested();
  };
  run_in_order<Answer>(
      positions.size(), threads_,
      [&](std::size_t n) {
        const std::size_t i = positions[n];
        // Runs on a pool thread, only reading the list's columns and the const lookups_.
        return look_up(zipcodes[i], addresses[i], names[i]);
      },
      commit);
  // Waits for a checkpoint still being written and logs the lines it held. An exception from that
  // write is thrown from here.
  writer.finish();
  // The last report always carries the state after the last looked-up row.
  if (!reported) report_progress(list, results, positions[count - 1], count, total);
  explanations_ = std::move(results.explanations);
  list = merge_results(list, std::move(results));
  return count;
}

// Touches no shared state, so it can run on any pool thread. Each branch fills only its own
// direction's fields; the final else handles any other direction, here kToAddress.
BatchSearch::Answer BatchSearch::look_up(std::string_view zipcode, std::string_view address,
                                         std::string_view name) const {
  Answer answer;
  const auto written = [&](std::string code) {
    // Worked: "1234567" becomes "123-4567"; "---", "***" and codes that already carry a hyphen are
    // left as they are.
    if (options_.insert_hyphen && is_seven_digits(code)) code.insert(3, 1, '-');
    return code;
  };
  if (options_.direction == SearchType::kToZipcode) {
    ZipcodeAnswer found = lookups_.find_zipcode(address, name);
    answer.log_lines = lookups_.log_lines(address, found, name);
    if (explain_) answer.explanation = lookups_.explain(found);
    // Only the two placeholder codes that cell_text writes get a RowExplanation for unresolved().
    if (found.code == "---" || found.code == "***") answer.unresolved = lookups_.explanation(found);
    answer.zipcode = written(std::move(found.code));
  } else if (options_.direction == SearchType::kCheck) {
    ZipcodeAnswer found;
    // check_facts fills found with its own address lookup, so the log lines describe the same
    // lookup the verdict rests on.
    const CheckResult checked = check_code(lookups_.check_facts(zipcode, address, name, found));
    answer.log_lines = lookups_.log_lines(address, found);
    std::string fitting;
    // Worked: fitting codes 1000001 and 1000002 with insert_hyphen on give "100-0001 100-0002".
    for (const std::string& code : checked.fitting_codes) {
      if (!fitting.empty()) fitting += ' ';
      fitting += written(code);
    }
    // One text per added column, in this order; report_progress reads the first as the verdict.
    answer.added = {std::string(tavoru::app::name(checked.verdict)), std::move(fitting), checked.note};
  } else if (options_.direction == SearchType::kSplit) {
    AddressParts parts = lookups_.split_address(address);
    answer.added = {std::move(parts.prefecture), std::move(parts.municipality), std::move(parts.town_area),
                    std::move(parts.number), std::move(parts.building)};
  } else if (options_.direction == SearchType::kNormalize) {
    answer.added = {normalized_address(lookups_.split_address(address))};
  } else {
    std::tie(answer.address, answer.name) = lookups_.address_of(zipcode);
    // An office's address is its own; only the published addresses lose their remarks.
    if (options_.mailing_addresses && answer.name.empty()) answer.address = mailing_address(answer.address);
  }
  return answer;
}

void BatchSearch::report_progress(const AddressList& list, const Results& results, std::size_t position,
                                  std::size_t count, std::size_t total) {
  last_report_ = tavoru::engine::Clock::now();
  const double speed = rows_per_second(count, tavoru::engine::seconds_since(start_));
  const std::string prefix = options_.completion ? "【 補完モード 】 検索対象" : "住所リストの全";
  std::string text = prefix + " " + with_thousands(total) + " 件中 " + with_thousands(count) + " 件 （" +
                     percent_cut(count, total) + " ％） の検索が完了しました。";
  if (count > 20) {
    // Worked: 1,000 of 5,000 rows done at 50 rows per second leaves 4,000 / 50 = 80 s.
    const double remaining = speed > 0 ? static_cast<double>(total - count) / speed : 0.0;
    text += "\n［ 平均検索速度： " + fixed_decimals(speed, 1) + " 件／秒 （推定残り時間： " +
            tavoru::engine::timespan_to_string(remaining, true, 0) + "）］";
  }
  progress_.show_status(text);
  // A function-local empty vector gives SearchedRows a reference that outlives this call for every
  // direction but kCheck.
  static const std::vector<std::string> kNoVerdicts;
  const auto& verdicts = options_.direction == SearchType::kCheck ? results.added.front() : kNoVerdicts;
  progress_.rows_done(position, count, total,
                      SearchedRows(list, options_.direction, results.zipcodes, results.addresses, results.names,
                                   verdicts));
}

// Results is taken by value: look_up_rows moves its columns in at the end, while save_checkpoint
// passes a copy and keeps its own.
AddressList BatchSearch::merge_results(const AddressList& list, Results results) const {
  if (options_.direction == SearchType::kToZipcode) {
    return list.with_column(std::string(kZipcodeColumn), make_column(std::move(results.zipcodes)));
  }
  const std::vector<std::string_view> added = added_columns(options_.direction);
  if (!added.empty()) {
    AddressList filled = list;
    for (std::size_t c = 0; c < added.size(); ++c) {
      filled = filled.with_column(std::string(added[c]), make_column(std::move(results.added[c])));
    }
    return filled;
  }
  // The remaining case is the direction without added columns, whose address and name columns are
  // replaced.
  return list.with_column(std::string(kAddressColumn), make_column(std::move(results.addresses)))
      .with_column(std::string(kNameColumn), make_column(std::move(results.names)));
}

void BatchSearch::save_checkpoint(const AddressList& list, const Results& results, std::size_t count,
                                  std::size_t total, CheckpointWriter& writer) {
  // The previous checkpoint's lines, and those of the rows after it, come first.
  writer.finish();
  const double elapsed = tavoru::engine::seconds_since(start_);
  // Measured once, so the log line and the status text show the same figure.
  const double memory = resident_memory_mb();
  tavoru::engine::log_info(logger_, with_thousands(total) + " 件中 " + with_thousands(count) + " 件（" +
                                percent_cut(count, total) + " ％）完了　[" + tavoru::engine::timespan_to_string(elapsed) +
                                "] （平均検索速度： " + fixed_decimals(rows_per_second(count, elapsed), 1) +
                                " 件／秒）");
  tavoru::engine::log_info(logger_, "メモリ使用量： " + fixed_decimals(memory, 1) + " MB");
  progress_.show_status("住所リストを一時保存しています...\n[ メモリ使用量： " + fixed_decimals(memory, 1) + " MB ]");
  // The merged list is a full snapshot, so the background thread writes it while the lookups keep
  // filling results.
  writer.start(merge_results(list, results), count);
}

void BatchSearch::log_start(const AddressList& list, std::size_t total) const {
  tavoru::engine::log_info(logger_, "-------- 検索を開始しました --------");
  tavoru::engine::log_info(logger_, std::string("検索モード： ") + (options_.completion ? "補完モード" : "新規検索"));
  tavoru::engine::log_info(logger_, "検索の種類： " + std::string(name(options_.direction)));
  tavoru::engine::log_info(logger_, "住所リストの総件数： " + with_thousands(list.row_count()) + " 件");
  tavoru::engine::log_info(logger_, "検索対象データの件数： " + with_thousands(total) + " 件");
  tavoru::engine::log_info(logger_, "メモリ使用量： " + fixed_decimals(resident_memory_mb(), 1) + " MB");
  // run returns without calling log_end when nothing is to be searched, so the end line is written
  // here.
  if (total == 0) {
    tavoru::engine::log_info(logger_, "検索対象データがありません。");
    tavoru::engine::log_info(logger_, "-------- 検索が完了しました --------");
  }
}

void BatchSearch::log_end(std::size_t count, double elapsed, bool stopped) const {
  // With no row committed, only the end line is logged.
  if (count > 0) {
    tavoru::engine::log_info(logger_, "メモリ使用量： " + fixed_decimals(resident_memory_mb(), 1) + " MB");
    tavoru::engine::log_info(logger_, "検索件数： " + with_thousands(count) + " 件　　平均検索速度： " +
                                  fixed_decimals(rows_per_second(count, elapsed), 1) + " 件／秒");
  }
  const std::string state = stopped ? "検索を中断しました" : "検索が完了しました";
  tavoru::engine::log_info(logger_, "-------- " + state + " [" + tavoru::engine::timespan_to_string(elapsed) + "]--------");
}

}  // namespace tavoru::app
