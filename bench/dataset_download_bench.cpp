// Fetching and unpacking the real address archive from a local mirror: a
// file:// folder and the loopback test server, then the unpacking alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/http_download.h"
#include "tavoru_engine/dataset/zip_extract.h"

namespace {

namespace fs = std::filesystem;

const std::string& postal_archive() {
  static const std::string path = std::string(TAVORU_TEST_DATA_DIR) + "/japanpost/utf_ken_all.zip";
  return path;
}

// Each iteration downloads into the same target in one temporary folder, so each run writes over
// the file from the run before. A failed download marks the benchmark skipped and stops the loop.
void download_into(benchmark::State& state, const std::string& url) {
  testsupport::TempDir dir;
  const std::string target = (dir / "utf_ken_all.zip").string();
  for (auto _ : state) {
    if (!tavoru::engine::download_to_file(url, target).ok) {
      state.SkipWithError("download failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(postal_archive())));
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}

void BM_DownloadFromFileSite(benchmark::State& state) { download_into(state, "file://" + postal_archive()); }
BENCHMARK(BM_DownloadFromFileSite)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DownloadFromLocalServer(benchmark::State& state) {
  // The server keeps the whole archive in memory and lives until this function returns, across all
  // 20 downloads.
  testsupport::LocalHttpServer server;
  server.serve("/utf_ken_all.zip", testsupport::read_file(postal_archive()));
  download_into(state, server.base_url() + "/utf_ken_all.zip");
}
BENCHMARK(BM_DownloadFromLocalServer)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_UnpackPostalArchive(benchmark::State& state) {
  testsupport::TempDir dir;
  for (auto _ : state) {
    // Every run unpacks into the same temporary folder.
    if (!tavoru::engine::extract_zip(postal_archive(), dir.path().string()).ok) {
      state.SkipWithError("unpacking failed");
      break;
    }
  }
  state.counters["peak_rss_MiB"] = benchsupport::peak_resident_mib();
}
BENCHMARK(BM_UnpackPostalArchive)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
