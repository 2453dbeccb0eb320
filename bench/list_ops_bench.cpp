// Paste, hyphen change and copy of an address list of 100,000 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/list/clipboard_text.h"
#include "app/files/csv_file.h"
#include "app/list/hyphen.h"
#include "app/list/paste.h"

namespace {

using namespace tavoru::app;

constexpr std::size_t kRows = 100000;

// Two spreadsheet columns as the clipboard holds them: codes and addresses.
const std::string& clipboard_text() {
  // Row i gets the code 1000000 + i % 8999999 and the house parts i % 9 + 1 and i % 30 + 1, joined
  // by a full-width hyphen. For example, row 40 gives code 1000040 and parts 5 and 11. The text is
  // built once, on the first call.
  static const std::string text = [] {
    std::string out;
    for (std::size_t i = 0; i < kRows; ++i) {
      out += std::to_string(1000000 + i % 8999999) + "\t東京都千代田区千代田" + std::to_string(i % 9 + 1) + "－" +
             std::to_string(i % 30 + 1) + "\r\n";
    }
    return out;
  }();
  return text;
}

// Parsed and pasted once, then shared by the benchmarks below, so their loops time only their own
// step. The list is const, and each operation returns a new list.
const AddressList& pasted_list() {
  static const AddressList list = [] {
    const auto parsed = parse_clipboard_text(clipboard_text());
    return paste_columns(AddressList(), *parsed.table, tavoru::app::ItemType::kAll, false, nullptr, {});
  }();
  return list;
}

void BM_Paste100k(benchmark::State& state) {
  for (auto _ : state) {
    // Parsing is inside the loop, so this times parsing and pasting together.
    const auto parsed = parse_clipboard_text(clipboard_text());
    AddressList list = paste_columns(AddressList(), *parsed.table, tavoru::app::ItemType::kAll, true, nullptr, {});
    benchmark::DoNotOptimize(list);
  }
  // Items are rows, 100,000 per iteration.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_InsertHyphen100k(benchmark::State& state) {
  for (auto _ : state) {
    AddressList list = insert_or_remove_hyphen(pasted_list(), true, nullptr);
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_RemoveHyphen100k(benchmark::State& state) {
  // The hyphenated list is made before the loop, so only the removal is timed.
  const AddressList hyphenated = insert_or_remove_hyphen(pasted_list(), true, nullptr);
  for (auto _ : state) {
    AddressList list = insert_or_remove_hyphen(hyphenated, false, nullptr);
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_CopyText100k(benchmark::State& state) {
  // Only the zipcode and address columns go into the copied text.
  const std::vector<TextColumn> columns = {pasted_list().shared_column("zipcode"),
                                           pasted_list().shared_column("address")};
  for (auto _ : state) {
    std::string text = make_clipboard_text(columns);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_WorkingFileText100k(benchmark::State& state) {
  for (auto _ : state) {
    // Times writing the list as CSV text and parsing that text back, in one step.
    const auto parsed = tavoru::app::parse_csv_text(tavoru::app::to_csv_text(pasted_list(), true));
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

BENCHMARK(BM_Paste100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertHyphen100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHyphen100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyText100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkingFileText100k)->Unit(benchmark::kMillisecond);

}  // namespace
