// Speed of address normalisation over the real town-area names of the
// published dataset (tests/data/japanpost/utf_ken_all.zip).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/address_util.h"
#include "tavoru_engine/house_number.h"

namespace {

// The first member of the archive, or empty text.
std::string read_first_member(const std::string& zip_path) {
  int error = 0;
  zip_t* archive = zip_open(zip_path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return {};
  std::string content;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, 0, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
    if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
      content.resize(stat.size);
      const zip_int64_t n = zip_fread(file, content.data(), stat.size);
      content.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
      zip_fclose(file);
    }
  }
  zip_close(archive);
  return content;
}

// The fields of one CSV line, quotes removed.
std::vector<std::string> split_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back().push_back(c);
    }
  }
  return fields;
}

struct Texts {
  std::vector<std::string> town_areas;
  std::vector<std::string> addresses;
  std::vector<std::string> normalized_addresses;
};

const Texts& texts() {
  static const Texts loaded = [] {
    Texts t;
    const std::string csv = read_first_member(TAVORU_TEST_DATA_DIR "/japanpost/utf_ken_all.zip");
    if (csv.empty()) {
      std::fprintf(stderr, "cannot read utf_ken_all.zip\n");
      std::exit(1);
    }
    // Number parts in the forms people write them.
    const std::array<std::string_view, 8> numbers = {"１丁目２－３", "2-3-4",      "三丁目4番地5", "12番地",
                                                     "５ー６",       "一八七六番地", "十丁目1の2",   "第3地割10"};
    std::size_t start = 0;
    while (start < csv.size()) {
      std::size_t end = csv.find('\n', start);
      if (end == std::string::npos) end = csv.size();
      const auto fields = split_fields(std::string_view(csv).substr(start, end - start));
      start = end + 1;
      if (fields.size() < 9) continue;
      t.town_areas.push_back(fields[8]);
      t.addresses.push_back(fields[6] + fields[7] + fields[8] + std::string(numbers[t.addresses.size() % numbers.size()]));
    }
    const auto map = replacement_map::get_kanji_map();
    for (const auto& a : t.addresses) t.normalized_addresses.push_back(address_util::normalize_address(a, map));
    return t;
  }();
  return loaded;
}

void BM_NormalizeCityName(benchmark::State& state) {
  const auto& names = texts().town_areas;
  const auto map = replacement_map::get_kanji_map();
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(address_util::normalize_city_name(name, map));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_NormalizeCityName)->Unit(benchmark::kMillisecond);

void BM_NormalizeAddress(benchmark::State& state) {
  const auto& addresses = texts().addresses;
  const auto map = replacement_map::get_kanji_map();
  for (auto _ : state) {
    for (const auto& address : addresses) benchmark::DoNotOptimize(address_util::normalize_address(address, map));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
}
BENCHMARK(BM_NormalizeAddress)->Unit(benchmark::kMillisecond);

// The table build cuts every row twice (leave_chome false and true).
void BM_RemoveHouseNumber(benchmark::State& state) {
  const auto& addresses = texts().normalized_addresses;
  const tavoru::HouseNumberRemover remover;
  const bool leave_chome = state.range(0) != 0;
  for (auto _ : state) {
    for (const auto& address : addresses) benchmark::DoNotOptimize(remover.remove(address, leave_chome));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * addresses.size()));
}
BENCHMARK(BM_RemoveHouseNumber)->ArgName("leave_chome")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
