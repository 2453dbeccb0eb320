#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tavoru_engine/zip_extract.h"

namespace benchsupport {

namespace fs = std::filesystem;

namespace {

const fs::path& unpack_folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "tavoru-bench-data";
    fs::create_directories(d);
    for (const char* archive : {"utf_ken_all.zip", "jigyosyo.zip"}) {
      const auto result = tavoru::extract_zip(std::string(TAVORU_TEST_DATA_DIR) + "/japanpost/" + archive, d.string());
      if (!result.ok) throw std::runtime_error("cannot unpack " + std::string(archive));
    }
    return d;
  }();
  return dir;
}

double status_field_mib(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;  // kB → MiB
  }
  return 0;
}

}  // namespace

const std::string& postal_csv_path() {
  static const std::string path = (unpack_folder() / "utf_ken_all.csv").string();
  return path;
}

const std::string& office_csv_path() {
  static const std::string path = (unpack_folder() / "JIGYOSYO.CSV").string();
  return path;
}

double resident_mib() { return status_field_mib("VmRSS"); }
double peak_resident_mib() { return status_field_mib("VmHWM"); }

}  // namespace benchsupport
