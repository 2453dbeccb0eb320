#include "cli/run.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "app/app_logger.h"
#include "app/constants.h"
#include "app/searching.h"
#include "app/shared_vars.h"
#include "cli/exit_status.h"
#include "cli/input.h"
#include "cli/kept_working_file.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/status_printer.h"

namespace cli {

namespace {

constexpr const char* kProgram = "tavoru-cli";

// The signal handler only stores into lock-free atomics, which is async-signal-safe.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
std::atomic<bool>* g_abort = nullptr;
std::atomic<int> g_signal{0};

extern "C" void on_stop_signal(int signal_number) {
  g_signal.store(signal_number);
  if (g_abort != nullptr) g_abort->store(true);
}

// Ctrl-C (or SIGTERM) stops the search after the current row; the handler is
// reset on the first signal, so a second one ends the program at once.
void catch_stop_signals(app::SharedVars& shared_vars) {
  g_abort = &shared_vars.is_abort;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int fail(int status, const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return status;
}

void write_stderr(const std::string& text) {
  std::cerr << text;
  std::cerr.flush();
}

}  // namespace

int run(const std::vector<std::string>& args) {
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) return fail(kUsageError, parsed.error + " (see " + kProgram + " --help)");
  const Options& options = *parsed.options;
  if (options.help) {
    std::cout << help_text();
    return kSearched;
  }
  // Everything the user can get wrong is checked before any file is touched.
  Input input = read_input(options);
  if (!input.list) return fail(kUsageError, input.error);
  if (const std::string why = check_output(options); !why.empty()) return fail(kUsageError, why);

  // Start-up as the desktop application does it: the log with its start lines, the working folder.
  const tavoru::engine::Logger logger = app::initialize_logger();
  std::error_code ec;
  std::filesystem::create_directories(std::string(app::TEMP_DIR_PATH), ec);

  app::SharedVars shared_vars;
  shared_vars.is_insert_hyphen = options.hyphen;
  catch_stop_signals(shared_vars);

  StatusPrinter printer(StatusPrinter::mode_for_stderr(options.quiet), write_stderr);
  for_addr_list::AddressList result;
  bool dataset_unavailable = false;
  {
    const KeptWorkingFile kept;
    app::Searching searching(options.search_type, options.completion, shared_vars, logger,
                             [&printer](const std::string& text) { printer.show(text); }, nullptr);
    result = searching.search_address_data(*input.list, nullptr);
    dataset_unavailable = searching.dataset_unavailable();
  }
  printer.finish();

  int status = kSearched;
  if (dataset_unavailable) {
    status = fail(kDatasetUnavailable,
                  "a dataset could neither be downloaded nor read from an earlier copy in " +
                      std::string(app::TEMP_DIR_PATH) + " (details in logs/TAVORU.log)");
  } else if (const std::string why = write_output(result, options, logger); !why.empty()) {
    status = fail(kOutputFailed, why);
  } else if (shared_vars.is_abort) {
    status = fail(kSignalBase + g_signal.load(), "stopped; the rows searched so far were written");
  }
  tavoru::engine::log_info(logger, "======== アプリを終了しました ========");
  return status;
}

}  // namespace cli
