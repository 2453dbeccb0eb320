#include "cli/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <stop_token>
#include <thread>

#include "app/app_folders.h"
#include "app/app_logger.h"
#include "app/search/batch_search.h"
#include "app/constants.h"
#include "app/search/dataset_lookups.h"
#include "app/list/mailing_address.h"
#include "cli/exit_status.h"
#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/run_files.h"
#include "cli/status_printer.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::cli {

namespace {

constexpr const char* kProgram = "tavoru-cli";

// The list with the columns step and candidates: why each row with a code got
// it, read off the search's own answers. A row the search did not look up (one
// a completion kept) is explained by a lookup of its own.
app::AddressList with_explanations(const app::AddressList& list, const app::BatchSearch& search) {
  if (!list.has(app::kZipcodeColumn)) return list;
  const auto& codes = list.column(app::kZipcodeColumn);
  const std::vector<std::string> empty(list.row_count());
  const auto& addresses = list.has(app::kAddressColumn) ? list.column(app::kAddressColumn) : empty;
  const auto& names = list.has(app::kNameColumn) ? list.column(app::kNameColumn) : empty;
  const auto& searched = search.explanations();
  std::vector<std::string> steps(list.row_count());
  std::vector<std::string> candidates(list.row_count());
  for (std::size_t i = 0; i < list.row_count(); ++i) {
    if (codes[i].empty()) continue;
    auto explanation = i < searched.size() && searched[i] ? *searched[i]
                                                          : search.lookups().explain_zipcode(addresses[i], names[i]);
    steps[i] = std::move(explanation.step);
    candidates[i] = std::move(explanation.candidates);
  }
  return list.with_column("step", app::make_column(std::move(steps)))
      .with_column("candidates", app::make_column(std::move(candidates)));
}

// Ctrl-C (or SIGTERM) asks the search to stop after the current row; the
// handler is reset on the first signal, so a second one ends the program at
// once. A handler may only do async-signal-safe things: it stores the signal
// and writes one byte to a pipe, and a watcher thread turns the byte into the
// stop request.
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only lock-free atomics");
std::atomic<int> g_signal{0};
std::atomic<int> g_wake_fd{-1};

extern "C" void on_stop_signal(int signal_number) {
  g_signal.store(signal_number);
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_wake_fd.load(), &byte, 1);
}

class StopOnSignal {
 public:
  explicit StopOnSignal(std::stop_source stop) {
    if (::pipe(fds_) != 0) return;
    g_wake_fd = fds_[1];
    watcher_ = std::thread([this, stop]() mutable {
      char byte = 0;
      if (::read(fds_[0], &byte, 1) == 1 && byte == 1) stop.request_stop();
    });
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }
  // Lets the watcher go when no signal came. A later signal is still stored
  // (the exit status tells of it) but has no search left to stop.
  ~StopOnSignal() {
    if (!watcher_.joinable()) return;
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(fds_[1], &byte, 1);
    watcher_.join();
    g_wake_fd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  int fds_[2] = {-1, -1};
  std::thread watcher_;
};

// The search's progress as the status printer shows it. The search's
// completion status is held back for finish, which ends the last status line
// with the date of the address data the search used.
class PrintedProgress : public app::SearchProgress {
 public:
  explicit PrintedProgress(StatusPrinter& printer) : printer_(printer) {}
  void show_status(const std::string& text) override { printer_.show(text); }
  void show_completion(const std::string& text) override { completed_ = text; }
  void acquiring_datasets(bool acquiring) override { acquired_ = !acquiring; }

  // data_date: of the address data, once the datasets were acquired.
  void finish(bool stopped, const std::string& data_date) {
    // As on the desktop, the last status of a stopped search says so.
    if (stopped && !completed_.empty()) printer_.show(completed_);
    std::string last = stopped ? "検索を中断しました。" : completed_;
    if (acquired_ && !last.empty() && !data_date.empty()) last += " (郵便番号データ：" + data_date + ")";
    if (!last.empty()) printer_.show(last);
    printer_.finish();
  }

 private:
  StatusPrinter& printer_;
  std::string completed_;
  bool acquired_ = false;
};

// Says that a search answered from the copy kept from an earlier search, and
// why; empty when it used a fresh or unchanged copy.
std::string previous_copy_note(const app::DatasetUsed& dataset, const char* what = "was used") {
  using tavoru::engine::CopyUsed;
  const CopyUsed copy = dataset.copy.copy;
  // A copy the site confirmed, or one used without asking as the user chose, needs no note.
  if (copy == CopyUsed::fresh || copy == CopyUsed::not_modified || copy == CopyUsed::kept_offline ||
      copy == CopyUsed::kept_checked_recently) {
    return "";
  }
  const std::string date = dataset.copy.date.empty() ? "" : " (" + dataset.copy.date + ")";
  const std::string why = copy == CopyUsed::previous_download_failed  ? "the download failed"
                          : copy == CopyUsed::previous_fresh_unusable ? "the downloaded copy was unusable"
                                                                      : dataset.copy.problem;
  return std::string(kProgram) + ": note: " + dataset.label + ": the previous copy" + date + " " + what + "; " + why +
         "\n";
}

struct ClosedStreams {
  bool input = false;
  bool output = false;
};

// Opens /dev/null on each of the standard descriptors that is closed.
ClosedStreams open_closed_standard_streams() {
  bool closed[3] = {false, false, false};
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closed[fd] = true;
    // The lowest free number is this one, as the lower ones are open.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return {closed[0], closed[1]};
}

// How the search may ask the download site: the options, else the settings.
tavoru::engine::FetchPolicy fetch_policy(const Options& options) {
  tavoru::engine::FetchPolicy fetch{options.offline, tavoru::engine::max_age_setting()};
  if (options.max_age_hours) fetch.max_age = std::chrono::hours(*options.max_age_hours);
  return fetch;
}

// The label of the dataset an acquisition could not get, after those in got:
// the address data comes first.
std::string unavailable_dataset(const std::vector<app::DatasetUsed>& got) {
  return (got.empty() ? tavoru::engine::postal_dataset() : tavoru::engine::office_dataset()).label;
}

int fail(int status, const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return status;
}

void write_stderr(const std::string& text) {
  std::cerr << text;
  std::cerr.flush();
}

// --update: the datasets fetched into their folder (or found current) and
// checked, their dates printed; no search.
int update(const Options& options, const app::AppFolders& folders, const std::stop_source& stop) {
  const tavoru::engine::Logger logger = app::initialize_logger();
  StatusPrinter printer(StatusPrinter::mode_for_stderr(options.quiet), write_stderr);
  const std::vector<app::DatasetUsed> updated = app::update_datasets(
      folders.datasets, fetch_policy(options), logger, [&](const std::string& text) { printer.show(text); },
      stop.get_token());
  printer.finish();
  for (const app::DatasetUsed& dataset : updated) std::cout << dataset.label << "：" << dataset.copy.date << "\n";
  std::cout.flush();
  int status = kSearched;
  if (g_signal.load() != 0) {
    status = fail(kSignalBase + g_signal.load(), "stopped; the kept copies stay as they were");
  } else if (updated.size() < 2) {
    status = fail(kDatasetUnavailable, unavailable_dataset(updated) + " could neither be downloaded nor read from an earlier copy in " +
                                           folders.datasets + " (details in " + app::log_file_path() + ")");
  }
  for (const app::DatasetUsed& dataset : updated) {
    // A refresh that got nothing new from the site has failed, though the kept copy still serves.
    if (const std::string note = previous_copy_note(dataset, "stays"); !note.empty()) {
      std::cerr << note;
      status = kDatasetUnavailable;
    }
  }
  tavoru::engine::log_info(logger, "======== アプリを終了しました ========");
  return status;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  // Before anything opens a file: a closed standard stream would hand its
  // number to the first file opened (the log), which would then get what is
  // meant for the stream.
  const ClosedStreams closed = open_closed_standard_streams();
  // Then the signals, so that a stop while the input is read still ends with
  // the list written unsearched.
  std::stop_source stop;
  const StopOnSignal stop_on_signal(stop);

  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) return fail(kUsageError, parsed.error + " (see " + kProgram + " --help)");
  const Options& options = *parsed.options;
  if (options.help) {
    std::cout << help_text();
    return kSearched;
  }
  app::set_app_folders(app::choose_folders(app::read_folder_inputs(options.data_dir)));
  const app::AppFolders& folders = app::app_folders();
  if (options.version) {
    std::cout << version_text();
    // How current the answers are: the date of each kept copy.
    for (const auto& [label, date] : app::kept_dataset_dates(folders.datasets)) {
      std::cout << label << "：" << date << "\n";
    }
    return kSearched;
  }
  if (closed.input && options.input == kStandardStream) {
    return fail(kUsageError, "standard input: cannot read: it is closed");
  }
  if (options.update) return update(options, folders, stop);
  // Everything the user can get wrong is checked before any file is touched.
  Input input = read_input(options);
  if (!input.list) return fail(kUsageError, input.error);
  if (const std::string why = check_output(options); !why.empty()) return fail(kUsageError, why);

  // Start-up as the desktop application does it: the log with its start lines, the working folder.
  std::string log_error;
  const tavoru::engine::Logger logger = app::initialize_logger(&log_error);
  if (!log_error.empty()) std::cerr << kProgram << ": note: the log cannot be written: " << log_error << "\n";
  std::error_code ec;
  std::filesystem::create_directories(folders.working, ec);
  tavoru::engine::remove_stale_temporaries(folders.working);

  StatusPrinter printer(StatusPrinter::mode_for_stderr(options.quiet), write_stderr);
  PrintedProgress progress(printer);
  app::AddressList searched;
  bool dataset_unavailable = false;
  std::string dataset_failure;
  std::vector<app::DatasetUsed> datasets_used;
  std::string address_data_date;
  const RunCheckpoint checkpoint;
  {
    app::BatchSearch search(options.search, logger, progress);
    if (options.threads) search.set_threads(*options.threads);
    search.set_explain(options.explain);
    search.set_checkpoint_path(checkpoint.path());
    search.set_fetch_policy(fetch_policy(options));
    searched = search.run(*input.list, stop.get_token());
    dataset_unavailable = search.dataset_unavailable();
    dataset_failure = search.lookups().failure();
    if (options.explain && !input.table && !dataset_unavailable) searched = with_explanations(searched, search);
    datasets_used = search.lookups().datasets_used();
    address_data_date = search.lookups().address_data_date();
  }
  progress.finish(stop.stop_requested(), address_data_date);
  for (const app::DatasetUsed& dataset : datasets_used) std::cerr << previous_copy_note(dataset);
  const app::AddressList result =
      options.address_form == AddressForm::kMailing ? app::with_mailing_addresses(searched) : searched;

  int status = kSearched;
  if (dataset_unavailable && options.offline) {
    status = fail(kDatasetUnavailable, "--offline: there is no usable kept copy of " + unavailable_dataset(datasets_used) +
                                           " in " + folders.datasets + " (tavoru-cli --update fetches one" +
                                           (log_error.empty() ? "; details in " + app::log_file_path() : "") + ")");
  } else if (dataset_unavailable) {
    status = fail(kDatasetUnavailable, "a dataset could neither be downloaded nor read from an earlier copy in " +
                                           folders.datasets + (dataset_failure.empty() ? "" : "; " + dataset_failure) +
                                           (log_error.empty() ? " (details in " + app::log_file_path() + ")" : ""));
  } else if (const std::string why = closed.output && options.output == kStandardStream
                                         ? "standard output: cannot write: it is closed"
                                         : write_output(result, input, options, logger);
             !why.empty()) {
    const std::string kept_path = keep_result(output_bytes(result, input, options), logger);
    status = fail(kOutputFailed, kept_path.empty() ? why : why + "; the result is kept in " + kept_path);
  } else if (g_signal.load() != 0) {
    status = fail(kSignalBase + g_signal.load(), "stopped; the rows searched so far were written");
  }
  tavoru::engine::log_info(logger, "======== アプリを終了しました ========");
  return status;
}

}  // namespace tavoru::cli
