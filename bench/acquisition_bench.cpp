// The whole acquisition of the address data as a search runs it, through
// load_address_index: a fresh download from a file:// mirror (download,
// unpack, read, check, build, folder rotation), and a 304 from the loopback
// server (the kept copy read and built again).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/datasets.h"

namespace {

namespace fs = std::filesystem;

const fs::path& postal_archive() {
  static const fs::path path = fs::path(TAVORU_TEST_DATA_DIR) / "japanpost" / "utf_ken_all.zip";
  return path;
}

void BM_AcquireAddressesFromFileMirror(benchmark::State& state) {
  testsupport::TempDir dir;
  const std::string site = testsupport::make_file_site(dir / "site", {{testsupport::kPostalArchivePath, postal_archive()}});
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", site);
  const std::string work = (dir / "work").string();
  std::size_t rows = 0;
  for (auto _ : state) {
    // A file:// answer has no validators: every run downloads afresh.
    const auto index = tavoru::engine::load_address_index(work, {}, {});
    if (!index) {
      state.SkipWithError("acquisition failed");
      break;
    }
    rows = index->size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_AcquireAddressesFromFileMirror)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AcquireAddressesNotModified(benchmark::State& state) {
  using Response = testsupport::LocalHttpServer::Response;
  testsupport::TempDir dir;
  testsupport::LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath,
               Response{200, testsupport::read_file(postal_archive()), {"ETag: \"bench\""}, Response::Pace::whole});
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  const std::string work = (dir / "work").string();
  if (!tavoru::engine::load_address_index(work, {}, {})) {
    state.SkipWithError("first acquisition failed");
    return;
  }
  server.serve(testsupport::kPostalArchivePath, Response{304, "", {}, Response::Pace::whole});
  for (auto _ : state) {
    if (!tavoru::engine::load_address_index(work, {}, {})) {
      state.SkipWithError("acquisition failed");
      break;
    }
  }
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_AcquireAddressesNotModified)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
