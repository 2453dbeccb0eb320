// tavoru-cli over 100,000 real-looking addresses, address → postal code, the
// datasets served from a file:// folder: the whole run as a user sees it,
// dataset acquisition and table build included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch_search.h"
#include "app/delimited_text.h"
#include "bench_support.h"
#include "tavoru_engine/atomic_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRows = 100000;

// The text after the last occurrence of marker in text, up to the end of its line.
std::string after_last(const std::string& text, const std::string& marker) {
  const std::size_t at = text.rfind(marker);
  if (at == std::string::npos) return "";
  const std::size_t start = at + marker.size();
  return text.substr(start, text.find('\n', start) - start);
}

// "HH:MM:SS.mmm" in seconds.
double seconds_of(const std::string& span) {
  int h = 0, m = 0;
  double s = 0;
  std::istringstream in(span);
  char colon = 0;
  in >> h >> colon >> m >> colon >> s;
  return h * 3600.0 + m * 60.0 + s;
}

struct Workspace {
  fs::path root = fs::temp_directory_path() / ("tavoru-cli-bench-" + std::to_string(::getpid()));
  fs::path work = root / "work";
  std::string site;

  Workspace() {
    fs::create_directories(work);
    const fs::path data = fs::path(TAVORU_TEST_DATA_DIR) / "japanpost";
    for (const auto& [rel, name] : {std::pair<std::string, std::string>{"zipcode/dl/utf/zip", "utf_ken_all.zip"},
                                    {"zipcode/dl/jigyosyo/zip", "jigyosyo.zip"}}) {
      fs::create_directories(root / "site" / rel);
      fs::copy_file(data / name, root / "site" / rel / name, fs::copy_options::overwrite_existing);
    }
    site = "file://" + (root / "site").string();
    std::string csv = "address\n";
    for (const auto& address : benchsupport::real_looking_addresses(kRows)) {
      tavoru::app::append_field(csv, address, ',');
      csv += "\n";
    }
    tavoru::engine::write_file_atomically((work / "in.csv").string(), csv, nullptr);
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// Runs the program in folder; its status.
int run_cli(const fs::path& folder, const std::string& site) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {TAVORU_CLI_PATH, "--to-zipcode", "--input", "in.csv", "--output", "out.csv"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::setenv("TAVORU_DOWNLOAD_BASE_URL", site.c_str(), 1);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, TAVORU_CLI_PATH, &actions, nullptr, argv.data(), environ);
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

void BM_Cli100kAddressesToZipcodes(benchmark::State& state) {
  const Workspace workspace;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = run_cli(workspace.work, workspace.site);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      state.SkipWithError(("tavoru-cli exited with " + std::to_string(status)).c_str());
      return;
    }
  }
  // The log of a run (one line per row not found) may have rotated: read the backups first.
  std::stringstream log;
  for (const char* name : {"TAVORU.log.2", "TAVORU.log.1", "TAVORU.log"}) {
    std::ifstream log_file(workspace.work / "logs" / name);
    log << log_file.rdbuf();
  }
  const std::string text = log.str();
  // "検索件数： 100,000 件　　平均検索速度： 81685.4 件／秒" of the last run.
  state.counters["loop_rows_per_s"] = std::stod(after_last(text, "平均検索速度： "));
  state.counters["acquisition_s"] =
      seconds_of(after_last(text, "「住所の郵便番号データ」の取得工程が完了しました。[").substr(0, 12));
  state.counters["loop_s"] = seconds_of(after_last(text, "-------- 検索が完了しました [").substr(0, 12));
  // Each checkpoint writes the working file, then waits 50 ms before reading its size for the log line.
  const std::size_t checkpoints = kRows / tavoru::app::BatchSearch::kCheckpointRows;
  state.counters["checkpoints"] = static_cast<double>(checkpoints);
  state.counters["checkpoint_wait_s"] = 0.05 * static_cast<double>(checkpoints);
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_Cli100kAddressesToZipcodes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
