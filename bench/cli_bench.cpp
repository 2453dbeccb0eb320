// tavoru-cli over 100,000 and 1,000,000 real-looking addresses, address →
// postal code (and over 100,000, a check of written codes and a split of the
// addresses), the datasets served from a file:// folder: the whole run as a
// user sees it, dataset acquisition and table build included, on one thread
// and on all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_logger.h"
#include "app/list/delimited_text.h"
#include "bench_support.h"
#include "tavoru_engine/files/atomic_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;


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

  // with_codes: each address with a written postal code, for a check.
  Workspace(std::size_t rows, bool with_codes) {
    // __data keeps the runs' datasets and log in the work folder, where they are read.
    fs::create_directories(work / "__data");
    const fs::path data = fs::path(TAVORU_TEST_DATA_DIR) / "japanpost";
    for (const auto& [rel, name] : {std::pair<std::string, std::string>{"zipcode/dl/utf/zip", "utf_ken_all.zip"},
                                    {"zipcode/dl/jigyosyo/zip", "jigyosyo.zip"}}) {
      fs::create_directories(root / "site" / rel);
      fs::copy_file(data / name, root / "site" / rel / name, fs::copy_options::overwrite_existing);
    }
    site = "file://" + (root / "site").string();
    std::string csv = with_codes ? "zipcode,address\n" : "address\n";
    for (const auto& address : benchsupport::real_looking_addresses(rows)) {
      if (with_codes) csv += "100-0001,";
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

// What a finished run of the program cost.
struct ChildRun {
  int status = -1;
  double peak_rss_mib = 0;
  double bytes_written = 0;  // what the program handed to write() (wchar of /proc/<pid>/io)
  double cpu_s = 0;          // user + system time of all its threads: beside the wall time on a shared machine
};

// A field of /proc/<pid>/io ("wchar: 123").
double io_field(pid_t pid, const std::string& name) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key, value; io >> key >> value;) {
    if (key == name + ":") return std::stod(value);
  }
  return 0;
}

// Runs the program in folder; threads 0 leaves the number of threads to the program.
ChildRun run_cli(const fs::path& folder, const std::string& site, const std::string& task, unsigned threads) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The progress, one line per stage (each checkpoint one), is kept for counting.
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "progress.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {TAVORU_CLI_PATH, task, "--input", "in.csv", "--output", "out.csv"};
  if (threads > 0) {
    args.emplace_back("--threads");
    args.push_back(std::to_string(threads));
  }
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
  ChildRun run;
  if (rc != 0) return run;
  // The ended child's /proc entry lasts until it is reaped: read its I/O first.
  siginfo_t info{};
  ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  run.bytes_written = io_field(pid, "wchar");
  int wstatus = 0;
  rusage usage{};
  ::wait4(pid, &wstatus, 0, &usage);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  run.cpu_s = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

// Runs the program's task (--to-zipcode, --check, --split) over rows addresses
// on threads (0: all) and prints what the runs cost.
void cli_run(benchmark::State& state, std::size_t rows, const std::string& task = "--to-zipcode") {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  const Workspace workspace(rows, task == "--check");
  ChildRun run;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run = run_cli(workspace.work, workspace.site, task, threads);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (run.status != 0) {
      state.SkipWithError(("tavoru-cli exited with " + std::to_string(run.status)).c_str());
      return;
    }
  }
  // The log of a run (lines for the rows with several codes) may have rotated: read
  // every backup, the oldest first.
  std::string text;
  for (int n = tavoru::app::kLogBackups; n >= 0; --n) {
    std::string name = "TAVORU.log";
    if (n > 0) name.append(".").append(std::to_string(n));
    std::ifstream log_file(workspace.work / "logs" / name);
    text.append(std::istreambuf_iterator<char>(log_file), std::istreambuf_iterator<char>());
  }
  // A figure whose line has rotated away is left out rather than shown as 0.
  auto set_counter = [&](const char* name, const std::string& found, auto read) {
    if (!found.empty()) state.counters[name] = read(found);
  };
  // "検索件数： 100,000 件　　平均検索速度： 81685.4 件／秒" of the last run.
  set_counter("loop_rows_per_s", after_last(text, "平均検索速度： "), [](const std::string& s) { return std::stod(s); });
  set_counter("acquisition_s", after_last(text, "「住所の郵便番号データ」の取得工程が完了しました。["),
              [](const std::string& s) { return seconds_of(s.substr(0, 12)); });
  set_counter("loop_s", after_last(text, "-------- 検索が完了しました ["),
              [](const std::string& s) { return seconds_of(s.substr(0, 12)); });
  // The last run's checkpoints, from its progress (the log may have rotated them away).
  std::ifstream progress(workspace.work / "progress.txt");
  std::size_t checkpoints = 0;
  for (std::string line; std::getline(progress, line);) checkpoints += line.starts_with("住所リストを一時保存しています");

  state.counters["checkpoints"] = static_cast<double>(checkpoints);
  state.counters["peak_rss_MiB"] = run.peak_rss_mib;
  state.counters["cpu_s"] = run.cpu_s;
  state.counters["written_MB"] = run.bytes_written / 1e6;
  state.counters["result_MB"] = static_cast<double>(fs::file_size(workspace.work / "out.csv")) / 1e6;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
}

// Argument: threads, 0 for one per hardware thread.
void BM_Cli100kAddressesToZipcodes(benchmark::State& state) { cli_run(state, 100000); }
BENCHMARK(BM_Cli100kAddressesToZipcodes)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_Cli100kCheck(benchmark::State& state) { cli_run(state, 100000, "--check"); }
BENCHMARK(BM_Cli100kCheck)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_Cli100kSplit(benchmark::State& state) { cli_run(state, 100000, "--split"); }
BENCHMARK(BM_Cli100kSplit)->ArgName("threads")->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Cli1MAddressesToZipcodes(benchmark::State& state) { cli_run(state, 1000000); }
BENCHMARK(BM_Cli1MAddressesToZipcodes)
    ->ArgName("threads")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
