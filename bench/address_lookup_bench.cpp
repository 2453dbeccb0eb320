// Address → postal code lookups over real-looking addresses.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"

namespace {

using tavoru::engine::Outcome;

// The index is built once, before the timed loop, so only find() is measured over the same 20,000
// addresses in each iteration.
void BM_AddressLookups(benchmark::State& state) {
  tavoru::engine::DatasetAcquirer acquirer(tavoru::engine::postal_dataset(), {}, {});
  const auto index = tavoru::engine::build_address_index(std::move(*acquirer.read_data(benchsupport::postal_csv_path())));
  const tavoru::engine::AddressLookup lookup(*index);
  const std::vector<std::string> addresses = benchsupport::real_looking_addresses(20000);
  std::size_t not_found = 0;
  std::size_t ambiguous = 0;
  for (auto _ : state) {
    // Reset on each pass, so the percentages describe one pass instead of a sum over all three
    // iterations.
    not_found = ambiguous = 0;
    for (const std::string& address : addresses) {
      const auto result = lookup.find(address);
      not_found += result.outcome == Outcome::not_found;
      ambiguous += result.outcome == Outcome::several;
    }
  }
  // Items are iterations times addresses, for example 3 × 20000 = 60000 lookups.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
  state.counters["not_found_%"] = 100.0 * static_cast<double>(not_found) / static_cast<double>(addresses.size());
  state.counters["ambiguous_%"] = 100.0 * static_cast<double>(ambiguous) / static_cast<double>(addresses.size());
}
BENCHMARK(BM_AddressLookups)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
