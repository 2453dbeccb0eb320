// Postal code → address: building the table from the real file, and lookups.
#include <benchmark/benchmark.h>

#include <random>

#include "bench_support.h"
#include "tavoru_engine/codes/postal_code_index.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"

namespace {

void BM_ZipToAddressBuild(benchmark::State& state) {
  const std::string& csv = benchsupport::postal_csv_path();
  tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::postal_dataset(), {}, {});
  for (auto _ : state) {
    // Each iteration reads and decodes the CSV and builds a new index, so the time covers both
    // steps. The one lookup afterwards uses the built index.
    auto lines = acquirer.read_data(csv);
    const auto index = tavoru::engine::build_postal_code_index(std::move(*lines));
    benchmark::DoNotOptimize(tavoru::engine::find_address(*index, "1000001"));
  }
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_ZipToAddressBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZipToAddressLookups(benchmark::State& state) {
  tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::postal_dataset(), {}, {});
  const auto index =
      tavoru::engine::build_postal_code_index(std::move(*acquirer.read_data(benchsupport::postal_csv_path())));
  // Codes as a list holds them: hyphenated, some full-width, some unknown.
  std::vector<std::string> codes;
  std::mt19937 rng(42);
  for (int i = 0; i < 4096; ++i) {
    // n is below 10,000,000 and splits into three digits and four digits: 1234567 gives 123-4567.
    const unsigned n = rng() % 10000000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03u-%04u", n / 10000, n % 10000);
    // Of the 4096 codes, every eighth (512) is the full-width form, the other odd-indexed 2048 are
    // random, and the remaining 1536 are 100-0001.
    codes.push_back(i % 8 == 0 ? "１００-０００１" : (i % 2 ? std::string(buf) : "100-0001"));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    // i & 4095 cycles through all 4096 codes, because 4096 is a power of two.
    benchmark::DoNotOptimize(tavoru::engine::find_address(*index, codes[i++ & 4095]));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ZipToAddressLookups)->Iterations(1000000);

}  // namespace
