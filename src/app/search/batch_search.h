#pragma once
// The batch search: one search over the whole address list, in one direction,
// in normal or completion mode, reporting to a SearchProgress and stopping
// after the current row when asked. Runs on the caller's (worker) thread, the
// lookups themselves on a pool of threads, each checkpoint's write on a thread
// of its own; everything the search reports and logs comes in row order.
#include <chrono>
#include <cstddef>
#include <optional>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_folders.h"
#include "app/list/address_list.h"
#include "app/search/checkpoint_writer.h"
#include "app/constants.h"
#include "app/search/dataset_lookups.h"
#include "app/search/ordered_work.h"
#include "app/search/search_options.h"
#include "app/search/search_progress.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

class BatchSearch {
 public:
  BatchSearch(SearchOptions options, tavoru::engine::Logger logger, SearchProgress& progress);
  BatchSearch(const BatchSearch&) = delete;
  BatchSearch& operator=(const BatchSearch&) = delete;

  // Searches every row to search; returns the list with the results merged in
  // (and its all-empty columns dropped), or, when nothing is to be searched or
  // a dataset cannot be acquired, the list unchanged.
  // A stop request ends the search after the row being looked up: the rows up
  // to it have their results, none after it.
  AddressList run(const AddressList& list, std::stop_token stop);

  // The datasets of the last run, to explain its answers and to tell which
  // copies it used (datasets_used()).
  const DatasetLookups& lookups() const { return lookups_; }

  // The explanations of the last run's "---" and "***" codes, by the position
  // of their row in the list it returned, in row order (kToZipcode only).
  const std::vector<std::pair<std::size_t, RowExplanation>>& unresolved() const { return unresolved_; }

  // True when the last run ended because a dataset could not be acquired.
  bool dataset_unavailable() const { return dataset_unavailable_; }

  // The least time between two progress reports. Every looked-up row builds its
  // status text, but the progress hears at most this often (a screen shows only
  // the latest anyway); the state after the last looked-up row, and at every
  // checkpoint, is always reported. Zero reports every row.
  void set_progress_interval(std::chrono::milliseconds interval) { progress_interval_ = interval; }

  // Whether the search keeps, for each row it looks up, why it got its postal
  // code (explanations()); off until set.
  void set_explain(bool explain) { explain_ = explain; }
  // Per row of the last run's list: the explanation of its answer, for the rows
  // it looked up towards postal codes with set_explain on; none for the others.
  const std::vector<std::optional<DatasetLookups::Explanation>>& explanations() const { return explanations_; }
  // Where the checkpoints go; the working file working_file_path(), which the
  // desktop application loads at its next start, until set.
  void set_checkpoint_path(std::filesystem::path path) { checkpoint_path_ = std::move(path); }

  // Threads that look rows up; default_thread_count() until set.
  void set_threads(unsigned threads) { threads_ = threads; }

  // Whether the acquisition asks the download site; TAVORU_MAX_AGE_HOURS until set.
  void set_fetch_policy(const tavoru::engine::FetchPolicy& fetch) { lookups_.set_fetch_policy(fetch); }

 private:
  struct Results;
  struct Answer;
  std::size_t look_up_rows(AddressList& list, std::size_t total, const std::stop_token& stop);
  Answer look_up(std::string_view zipcode, std::string_view address, std::string_view name) const;
  void report_progress(const AddressList& list, const Results& results, std::size_t position, std::size_t count,
                       std::size_t total);
  AddressList merge_results(const AddressList& list, Results results) const;
  void save_checkpoint(const AddressList& list, const Results& results, std::size_t count, std::size_t total,
                       CheckpointWriter& writer);
  void log_start(const AddressList& list, std::size_t total) const;
  void log_end(std::size_t count, double elapsed, bool stopped) const;
  bool needs_offices(const AddressList& list) const;

  SearchOptions options_;
  tavoru::engine::Logger logger_;
  SearchProgress& progress_;
  DatasetLookups lookups_;

  bool dataset_unavailable_ = false;
  bool explain_ = false;
  std::vector<std::optional<DatasetLookups::Explanation>> explanations_;
  std::vector<std::pair<std::size_t, RowExplanation>> unresolved_;
  std::chrono::milliseconds progress_interval_{20};
  unsigned threads_;
  std::filesystem::path checkpoint_path_{working_file_path()};
  tavoru::engine::Clock::time_point start_;
  tavoru::engine::Clock::time_point last_report_;
};

// Resident memory of the process in MiB (bytes / 1,048,576).
double resident_memory_mb();

}  // namespace tavoru::app
