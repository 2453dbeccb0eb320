#pragma once
// The acquisition of a published dataset, the same for both datasets: folder
// rotation, download, unpacking, fallback to the previous copy, reading and
// abort. The two datasets differ only in what DatasetDescription holds.
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "tavoru_engine/dataset/csv_lines.h"
#include "tavoru_engine/dataset/http_download.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "tavoru_engine/logging.h"

namespace tavoru::engine {

enum class DatasetEncoding { utf8, cp932 };

struct DatasetDescription {
  std::string label;         // 住所の郵便番号データ, named in every message
  std::string folder;        // under the working folder: "zipcode", "jigyosyo"
  std::string archive_name;  // utf_ken_all.zip, jigyosyo.zip
  // Paths on the download site, tried in order; the next one only when the
  // site answers 404 (the postal service has moved its archives before).
  std::vector<std::string> download_paths;
  DatasetEncoding encoding = DatasetEncoding::utf8;
  std::size_t field_count = 15;  // of every line of the published layout
  // A kept copy without a single line aborts the acquisition (address data)
  // or gives an empty table (office data); a fresh one is never used.
  bool empty_file_aborts = true;
};

const DatasetDescription& postal_dataset();
const DatasetDescription& office_dataset();

// The base address of the download site: TAVORU_DOWNLOAD_BASE_URL, else the
// postal service.
std::string download_base_url();

// Which copy of a dataset an acquisition used, and why.
enum class CopyUsed {
  fresh,                     // downloaded now; it passed the check and is kept
  not_modified,              // the site answered that the kept copy is still current
  previous_download_failed,  // the kept copy, as the download failed
  previous_fresh_unusable,   // the kept copy, as the downloaded one could not be unpacked, read or built
  previous_folder_unusable,  // the kept copy, as the dataset's folders could not be made ready for a download
};

struct AcquiredCopy {
  CopyUsed copy = CopyUsed::fresh;
  std::string date;  // of the copy used, "2026年5月22日"; empty when its file has none
  // What kept the acquisition from a fresh copy, or from any, in words for
  // the user (the path and the cause); empty when a plain failed download, or
  // nothing, did.
  std::string problem;
};

class DatasetAcquirer {
 public:
  DatasetAcquirer(const DatasetDescription& dataset, Logger logger, StatusCallback display_status);

  // Turns the lines into an index; false when it could not.
  using BuildTable = std::function<bool(CsvLines&&)>;

  // Runs the whole acquisition in the working folder dir_path (no trailing
  // separator). A fresh copy is used and kept only when it passes the check
  // and builds; otherwise the previous copy is. Returns the copy used, or
  // nothing when no dataset could be read (after the abort status and log
  // line). A stop request ends it within a fraction of a second (a build
  // that sees the stop returns false) and leaves the previous copy as it was;
  // it is logged as stopped ("　「…」の取得を中断しました。"), not as a
  // failure. A 304 answer to the validators kept with the previous copy
  // builds from that copy.
  std::optional<AcquiredCopy> acquire(const std::string& dir_path, const BuildTable& build, std::stop_token stop = {});

  // After acquire returned nothing: what kept it from any copy (see AcquiredCopy::problem).
  const std::string& problem() const { return problem_; }

  // The steps, in the order acquire calls them.
  DownloadResult download_file(const std::string& file_path, const Validators& kept);
  ExtractResult unzip_file(const std::string& file_path, const std::string& dir_path);
  // The lines of the file; absent when it is missing or cannot be read or
  // decoded.
  std::optional<CsvLines> read_data(const std::string& file_path);
  void log_finish_message(const std::string& msg, Clock::time_point start) const;

  std::string current_dir(const std::string& dir_path) const;
  std::string previous_dir(const std::string& dir_path) const;

 private:
  std::string quoted() const { return "「" + dataset_.label + "」"; }
  void status(const std::string& text) const { show_status(display_status_, text); }
  std::nullopt_t abort();
  std::nullopt_t stopped();
  // Kept beside the CSV file of a copy: "utf_ken_all.zip.validators".
  std::string validators_name() const;
  // Kept beside it too: what the copy must be, "utf_ken_all.zip.record".
  std::string record_name() const;
  // Why the kept copy in previous may not be used; absent when it may (or
  // there is none). A copy kept without a record (by an earlier version) is
  // checked for its width only.
  std::optional<std::string> kept_copy_damage(const std::string& previous);
  // The copy to use (a fresh one already built), or nothing once stopped.
  // ask_if_changed: the kept copy is good, so its validators are sent.
  std::optional<CopyUsed> fetch_fresh_copy(const std::string& current, const std::string& previous,
                                           const BuildTable& build, bool ask_if_changed);
  // Reads, checks and builds the fresh copy; on failure only the archive stays.
  bool build_fresh_copy(const std::string& current, const std::string& previous, const BuildTable& build);

  const DatasetDescription& dataset_;
  Logger logger_;
  StatusCallback display_status_;
  std::stop_token stop_;
  std::string problem_;
};

}  // namespace tavoru::engine
