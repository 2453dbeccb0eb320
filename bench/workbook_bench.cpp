// Workbooks of 100,000 and 1,000,000 rows read and written as tavoru-cli
// does it: the whole file read, its first sheet streamed into a table; the
// table (with a result column) written back with the sheet's other cells.
// Each run is a child process of its own, so that peak_rss_MiB is the peak
// of that run alone (the child starts as a copy of this small process), and
// child_cpu_s its processor time, which a busy machine does not inflate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/files/list_file.h"
#include "app/files/workbook.h"
#include "tavoru_engine/files/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tavoru::app;

fs::path bench_folder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("tavoru-workbook-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("tavoru-workbook-bench-" + std::to_string(::getpid()))); });
    return path;
  }();
  return folder;
}

// A customer list: number, name, postal code typed as a number, address, telephone.
Workbook customer_workbook(std::size_t rows) {
  Sheet sheet;
  sheet.name = "顧客";
  sheet.cells.reserve(rows + 1);
  sheet.kinds.reserve(rows + 1);
  sheet.cells.push_back({"顧客番号", "氏名", "郵便番号", "住所", "電話番号"});
  sheet.kinds.emplace_back();
  for (std::size_t i = 0; i < rows; ++i) {
    sheet.cells.push_back({std::to_string(i + 1), "山田 太郎" + std::to_string(i % 1000),
                           std::to_string(1000001 + i % 8999998),
                           "東京都千代田区千代田" + std::to_string(i % 9 + 1) + "－" + std::to_string(i % 30 + 1),
                           "03-" + std::to_string(1000 + i % 9000) + "-" + std::to_string(1000 + i % 8999)});
    sheet.kinds.push_back({CellKind::kNumber, CellKind::kText, CellKind::kNumber});
  }
  Sheet memo;
  memo.name = "メモ";
  memo.cells = {{"備考"}};
  Workbook book;
  book.sheets = {std::move(sheet), std::move(memo)};
  return book;
}

struct ChildRun {
  double seconds = 0;  // as the work measured it
  double peak_rss_mib = 0;
  double cpu_seconds = 0;  // user + system time of the whole child
  bool ok = false;
};

// Runs work in a child process; work returns the seconds it measured, or a
// negative number on failure.
ChildRun run_in_child(const std::function<double()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const double seconds = work();
    const bool sent = ::write(fds[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    ::_exit(sent && seconds >= 0 ? 0 : 1);
  }
  ::close(fds[1]);
  ChildRun run;
  const bool received = ::read(fds[0], &run.seconds, sizeof run.seconds) == static_cast<ssize_t>(sizeof run.seconds);
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.ok = received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

fs::path workbook_of(std::size_t rows) {
  const fs::path path = bench_folder() / ("list-" + std::to_string(rows) + ".xlsx");
  if (!fs::exists(path)) {
    run_in_child([&] { return write_workbook(customer_workbook(rows), path.string()).empty() ? 0.0 : -1.0; });
  }
  return path;
}

void report(benchmark::State& state, const ChildRun& run, std::size_t rows, const fs::path& file) {
  if (!run.ok) state.SkipWithError("the child process failed");
  state.SetIterationTime(run.seconds);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MiB"] = run.peak_rss_mib;
  state.counters["child_cpu_s"] = run.cpu_seconds;
  state.counters["file_MiB"] = static_cast<double>(fs::file_size(file)) / 1048576.0;
  state.counters["rows_per_s"] = static_cast<double>(rows) / run.seconds;
}

void BM_WorkbookRead(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  const fs::path path = workbook_of(rows);
  for (auto _ : state) {
    const ChildRun run = run_in_child([&] {
      const auto start = std::chrono::steady_clock::now();
      std::string bytes;
      if (!tavoru::engine::read_whole_file(path.string(), bytes, nullptr)) return -1.0;
      const ListFileRead read = read_list_file(bytes, {});
      return read.file && read.file->table.rows.size() == rows ? seconds_since(start) : -1.0;
    });
    report(state, run, rows, path);
  }
}

// The table is read first, as the command line holds it when it writes: the
// time is the write alone, the peak memory that of both.
void BM_WorkbookWrite(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  const fs::path source = workbook_of(rows);
  const fs::path out = bench_folder() / ("out-" + std::to_string(rows) + ".xlsx");
  for (auto _ : state) {
    const ChildRun run = run_in_child([&] {
      std::string bytes;
      if (!tavoru::engine::read_whole_file(source.string(), bytes, nullptr)) return -1.0;
      ListFileRead read = read_list_file(bytes, {});
      bytes = std::string();
      if (!read.file) return -1.0;
      ListFile& file = *read.file;
      file.table.header->push_back("事業所名");
      for (auto& row : file.table.rows) row.push_back("株式会社テスト");
      const auto start = std::chrono::steady_clock::now();
      const std::string why =
          write_workbook_table(*file.workbook, file.sheet, std::move(file.table), {2}, out.string(), nullptr);
      return why.empty() ? seconds_since(start) : -1.0;
    });
    report(state, run, rows, out);
  }
}

BENCHMARK(BM_WorkbookRead)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WorkbookWrite)->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
