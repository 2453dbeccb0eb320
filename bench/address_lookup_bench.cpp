// Address → postal code lookups over real-looking addresses.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace {

void BM_AddressLookups(benchmark::State& state) {
  ZipcodeSearcher searcher;
  searcher._process_data(std::move(*searcher._read_zipcode_data(benchsupport::postal_csv_path())), true);
  const std::vector<std::string> addresses = benchsupport::real_looking_addresses(20000);
  std::size_t not_found = 0;
  std::size_t ambiguous = 0;
  for (auto _ : state) {
    not_found = ambiguous = 0;
    for (const std::string& address : addresses) {
      const std::string zipcode = searcher.get_zipcode_from_address(address);
      not_found += zipcode == "---";
      ambiguous += zipcode == "***";
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
  state.counters["not_found_%"] = 100.0 * static_cast<double>(not_found) / static_cast<double>(addresses.size());
  state.counters["ambiguous_%"] = 100.0 * static_cast<double>(ambiguous) / static_cast<double>(addresses.size());
}
BENCHMARK(BM_AddressLookups)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
