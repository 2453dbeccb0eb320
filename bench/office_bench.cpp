// The office table from the real JIGYOSYO.CSV: build time in both modes, and
// office lookups per second over real offices written as people write them.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/text/utf8.h"

namespace {

const tavoru::engine::CsvLines& office_lines() {
  static const tavoru::engine::CsvLines lines = [] {
    tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::office_dataset(), {}, {});
    return std::move(*acquirer.read_data(benchsupport::office_csv_path()));
  }();
  return lines;
}

// Arg 1: address → postal code mode; 0: postal code → address mode.
void BM_OfficeTableBuild(benchmark::State& state) {
  const auto direction =
      state.range(0) != 0 ? tavoru::engine::Direction::address_to_code : tavoru::engine::Direction::code_to_address;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavoru::engine::CsvLines lines = office_lines();
    state.ResumeTiming();
    rows = tavoru::engine::build_office_index(std::move(lines), direction)->size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_OfficeTableBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// Reading and decoding the Shift JIS file, which every acquisition does before the build.
void BM_OfficeFileRead(benchmark::State& state) {
  tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::office_dataset(), {}, {});
  for (auto _ : state) benchmark::DoNotOptimize(acquirer.read_data(benchsupport::office_csv_path()));
}
BENCHMARK(BM_OfficeFileRead)->Unit(benchmark::kMillisecond)->Iterations(10);

// Full-width ASCII as half-width (１－２ → 1-2, ＡＢＣ → ABC), the ideographic space as an ASCII one.
std::string half_width(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = tavoru::engine::utf8::next(text, i);
    if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
    if (cp == U'　') cp = U' ';
    tavoru::engine::utf8::append(out, cp);
  }
  return out;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  tavoru::engine::utf8::replace_all(text, from, to);
  return text;
}

struct Query {
  std::string address;
  std::string name;
  std::string zipcode;
};

// Every fourth real office, its name and address varied four ways: (株) for
// 株式会社, half-width digits and letters, spaces dropped, prefecture left out.
std::vector<Query> queries(const tavoru::engine::OfficeIndex& table) {
  std::vector<Query> out;
  for (std::size_t r = 0; r < table.size(); r += 4) {
    const tavoru::engine::OfficeRow& row = table[r];
    const std::string name(row.published_office_name);
    const std::string address(row.published_address);
    const std::string city_on = address.substr(row.pref_city.size() - row.city.size());
    switch (out.size() % 4) {
      case 0: out.push_back({address, replaced(name, "株式会社", "(株)"), std::string(row.zipcode)}); break;
      case 1: out.push_back({half_width(address), half_width(name), std::string(row.zipcode)}); break;
      case 2: out.push_back({address, replaced(name, "　", ""), std::string(row.zipcode)}); break;
      default: out.push_back({city_on, replaced(name, "　", " "), std::string(row.zipcode)}); break;
    }
  }
  return out;
}

void BM_OfficeLookups(benchmark::State& state) {
  const auto index = tavoru::engine::build_office_index(office_lines(), tavoru::engine::Direction::address_to_code);
  const std::vector<Query> list = queries(*index);
  std::size_t i = 0, own = 0, several = 0, none = 0, lookups = 0;
  for (auto _ : state) {
    const Query& q = list[i++ % list.size()];
    const auto result = tavoru::engine::find_office_code(*index, q.address, q.name);
    own += result.code == q.zipcode;
    several += result.outcome == tavoru::engine::Outcome::several;
    none += result.outcome == tavoru::engine::Outcome::not_found;
    ++lookups;
  }
  state.SetItemsProcessed(static_cast<int64_t>(lookups));
  state.counters["queries"] = static_cast<double>(list.size());
  state.counters["own_code_pct"] = 100.0 * static_cast<double>(own) / static_cast<double>(lookups);
  state.counters["several_pct"] = 100.0 * static_cast<double>(several) / static_cast<double>(lookups);
  state.counters["not_found_pct"] = 100.0 * static_cast<double>(none) / static_cast<double>(lookups);
}
BENCHMARK(BM_OfficeLookups)->Iterations(56040);

}  // namespace
