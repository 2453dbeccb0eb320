// Address → postal code: the whole index build from the unpacked real file.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"

namespace {

// Each iteration reads the CSV again and builds a new index, so both parsing and building are
// timed. rows keeps the row count of the last build, and peak_rss_MiB is the highest resident
// memory over all three runs.
void BM_AddressTableBuild(benchmark::State& state) {
  const std::string& csv = benchsupport::postal_csv_path();
  tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::postal_dataset(), {}, {});
  std::size_t rows = 0;
  for (auto _ : state) {
    auto lines = acquirer.read_data(csv);
    rows = tavoru::engine::build_address_index(std::move(*lines))->size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_AddressTableBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
