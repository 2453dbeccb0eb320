/*
 * Unpacks a checked-in archive into a temporary folder and reads the named CSV through
 * DatasetAcquirer::read_data, the same reading an acquisition uses. Each step that fails throws
 * std::runtime_error.
 */
#include "support/real_data.h"

#include <stdexcept>

#include "support/test_support.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/zip_extract.h"

namespace testsupport {

namespace {

tavoru::engine::CsvLines read(const tavoru::engine::DatasetDescription& dataset, const char* csv_name) {
  // The TempDir and the unpacked files are removed when read() returns.
  TempDir dir;
  const std::string archive = (data_dir() / "japanpost" / dataset.archive_name).string();
  if (!tavoru::engine::extract_zip(archive, dir.path().string()).ok) throw std::runtime_error("cannot extract " + archive);
  auto lines = tavoru::engine::DatasetAcquirer(dataset, {}, {}).read_data((dir / csv_name).string());
  if (!lines) throw std::runtime_error(std::string("cannot read ") + csv_name);
  // Moved out of the optional before it goes out of scope.
  return std::move(*lines);
}

}  // namespace

tavoru::engine::CsvLines real_postal_lines() { return read(tavoru::engine::postal_dataset(), "utf_ken_all.csv"); }
tavoru::engine::CsvLines real_office_lines() { return read(tavoru::engine::office_dataset(), "JIGYOSYO.CSV"); }

}  // namespace testsupport
