// Postal code → address: building the table from the real file, and lookups.
#include <benchmark/benchmark.h>

#include <random>

#include "bench_support.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace {

void BM_ZipToAddressBuild(benchmark::State& state) {
  const std::string& csv = benchsupport::postal_csv_path();
  for (auto _ : state) {
    ZipcodeSearcher searcher;
    auto lines = searcher._read_zipcode_data(csv);
    searcher._process_data(std::move(*lines), false);
    benchmark::DoNotOptimize(searcher.get_address_from_zipcode("1000001"));
  }
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_ZipToAddressBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZipToAddressLookups(benchmark::State& state) {
  ZipcodeSearcher searcher;
  searcher._process_data(std::move(*searcher._read_zipcode_data(benchsupport::postal_csv_path())), false);
  // Codes as a list holds them: hyphenated, some full-width, some unknown.
  std::vector<std::string> codes;
  std::mt19937 rng(42);
  for (int i = 0; i < 4096; ++i) {
    const unsigned n = rng() % 10000000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03u-%04u", n / 10000, n % 10000);
    codes.push_back(i % 8 == 0 ? "１００-０００１" : (i % 2 ? std::string(buf) : "100-0001"));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(searcher.get_address_from_zipcode(codes[i++ & 4095]));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ZipToAddressLookups)->Iterations(1000000);

}  // namespace
