// Speed of address normalisation over the real town-area names of the
// published dataset (tests/data/japanpost/utf_ken_all.zip).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/files/atomic_file.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"

namespace {

// All three lists are filled in one pass over the dataset. normalized_addresses[i] is
// normalize_address(addresses[i]).
struct Texts {
  std::vector<std::string> town_areas;
  std::vector<std::string> addresses;
  std::vector<std::string> normalized_addresses;
};

const Texts& texts() {
  // Loaded once, on the first call from any benchmark. If the postal CSV cannot be read, the whole
  // process exits with status 1.
  static const Texts loaded = [] {
    Texts t;
    std::string bytes;
    if (!tavoru::engine::read_whole_file(benchsupport::postal_csv_path(), bytes, nullptr)) std::exit(1);
    // Number parts in the forms people write them.
    const std::array<std::string_view, 8> numbers = {"１丁目２－３", "2-3-4",      "三丁目4番地5", "12番地",
                                                     "５ー６",       "一八七六番地", "十丁目1の2",   "第3地割10"};
    // Each published record adds its town area alone, plus a full address: prefecture, city and
    // town area followed by one of the eight number forms. The form is chosen by row index, so
    // rows 0 and 8 both get the first form.
    tavoru::engine::for_each_published_address(tavoru::engine::CsvLines(std::move(bytes)), [&](const tavoru::engine::PublishedAddress& f) {
      t.town_areas.push_back(f.town_area);
      t.addresses.push_back(f.pref + f.city + f.town_area + std::string(numbers[t.addresses.size() % numbers.size()]));
    });
    // Normalised before any timing, so BM_RemoveHouseNumber measures only the removal.
    for (const auto& a : t.addresses) t.normalized_addresses.push_back(tavoru::engine::normalize_address(a));
    return t;
  }();
  return loaded;
}

void BM_NormalizeCityName(benchmark::State& state) {
  const auto& names = texts().town_areas;
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(tavoru::engine::normalize_city_name(name));
  }
  // Items are names; every iteration handles all of them.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_NormalizeCityName)->Unit(benchmark::kMillisecond);

void BM_NormalizeAddress(benchmark::State& state) {
  const auto& addresses = texts().addresses;
  for (auto _ : state) {
    for (const auto& address : addresses) benchmark::DoNotOptimize(tavoru::engine::normalize_address(address));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
}
BENCHMARK(BM_NormalizeAddress)->Unit(benchmark::kMillisecond);

// The table build cuts every row twice (leave_chome false and true).
void BM_RemoveHouseNumber(benchmark::State& state) {
  const auto& addresses = texts().normalized_addresses;
  const tavoru::engine::HouseNumberRemover& remover = tavoru::engine::house_number_remover();
  // Arg 0 runs with leave_chome false, Arg 1 with true.
  const bool leave_chome = state.range(0) != 0;
  for (auto _ : state) {
    for (const auto& address : addresses) benchmark::DoNotOptimize(remover.remove(address, leave_chome));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
}
BENCHMARK(BM_RemoveHouseNumber)->ArgName("leave_chome")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
