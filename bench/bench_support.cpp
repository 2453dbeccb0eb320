/*
 * Unpacks the two test archives into a shared temporary folder and hands out the paths of their
 * CSVs, builds a repeatable list of sample addresses from the postal records, reads memory figures
 * from /proc/self/status, and runs the row loop of the accuracy drivers. The folder is made by a
 * function-local static on the first path request, and later requests reuse it.
 */
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/files/atomic_file.h"

#include "tavoru_engine/dataset/zip_extract.h"

namespace benchsupport {

namespace fs = std::filesystem;

namespace {

// The lambda runs on the first call only; if an extraction throws, the static stays uninitialised
// and the next call tries the unpacking again.
const fs::path& unpack_folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "tavoru-bench-data";
    fs::create_directories(d);
    for (const char* archive : {"utf_ken_all.zip", "jigyosyo.zip"}) {
      const auto result = tavoru::engine::extract_zip(std::string(TAVORU_TEST_DATA_DIR) + "/japanpost/" + archive, d.string());
      if (!result.ok) throw std::runtime_error("cannot unpack " + std::string(archive));
    }
    return d;
  }();
  return dir;
}

// Looks for the line that starts with the field name and a colon; the value is in kB, so "VmHWM:
// 204800 kB" gives 200, since atof stops at " kB". Returns 0 when the field is missing or the file
// cannot be opened.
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

std::vector<std::string> real_looking_addresses(std::size_t count) {
  std::string bytes;
  if (!tavoru::engine::read_whole_file(postal_csv_path(), bytes, nullptr)) throw std::runtime_error("cannot read the dataset");
  std::vector<tavoru::engine::PublishedAddress> records;
  tavoru::engine::for_each_published_address(tavoru::engine::CsvLines(std::move(bytes)), [&](const tavoru::engine::PublishedAddress& f) {
    // Records whose town area holds this phrase are skipped, so no address is built from them.
    if (f.town_area.find("以下に掲載がない場合") != std::string::npos) return;
    records.push_back(f);
  });
  static const char* const kNumbers[] = {"１丁目２－３", "2-3-4",     "三丁目4番5号", "12番地",       "５ー６",
                                         "1234",          "2丁目10-1", "十丁目1の2",   "3番地7",       "１５番２２号",
                                         "4-1-8 2F",      "第3地割10"};
  // A fixed seed makes the list the same for a given count. Each address takes three draws: a
  // record, a one-in-three chance of dropping the prefecture, and a number suffix from kNumbers.
  std::mt19937 rng(20261215);
  std::vector<std::string> out;
  out.reserve(count);
  while (out.size() < count) {
    const auto& r = records[rng() % records.size()];
    std::string town = r.town_area;
    // Cuts the town area at its first full-width bracket, so the bracketed rest never reaches the
    // address.
    if (const auto bracket = town.find("（"); bracket != std::string::npos) town.erase(bracket);
    std::string address = (rng() % 3 == 0 ? "" : r.pref) + r.city + town;
    address += kNumbers[rng() % (sizeof kNumbers / sizeof kNumbers[0])];
    out.push_back(std::move(address));
  }
  return out;
}

double resident_mib() { return status_field_mib("VmRSS"); }
double peak_resident_mib() { return status_field_mib("VmHWM"); }

int answer_rows(int argc, char** argv, std::string_view program, bool skip_header,
                const std::function<void(std::string_view line, std::ostream& out)>& answer) {
  if (argc != 3) {
    std::cerr << "usage: " << program << " ROWS.tsv ANSWERS.tsv\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ofstream out(argv[2]);
  if (!in || !out) {
    // Names the file that failed to open; when both fail, only argv[1] is named.
    std::cerr << "cannot open " << (in ? argv[2] : argv[1]) << "\n";
    return 2;
  }
  std::string line;
  // With skip_header, the first line is read and thrown away. A file with only a header, or an
  // empty file, then gives an empty answers file and status 0.
  if (skip_header) std::getline(in, line);
  while (std::getline(in, line)) answer(line, out);
  return 0;
}

}  // namespace benchsupport
