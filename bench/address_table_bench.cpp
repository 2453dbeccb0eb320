// Address → postal code: the whole table build from the unpacked real file.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace {

void BM_AddressTableBuild(benchmark::State& state) {
  const std::string& csv = benchsupport::postal_csv_path();
  std::size_t rows = 0;
  for (auto _ : state) {
    ZipcodeSearcher searcher;
    auto lines = searcher._read_zipcode_data(csv);
    searcher._process_data(std::move(*lines), true);
    rows = searcher.table()->size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_AddressTableBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
