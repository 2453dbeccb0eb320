/*
 * Drives the acquisition of one dataset in a working folder that has a current and a previous
 * subfolder per dataset. acquire takes a file lock and checks the kept copy in previous against
 * its record and field layout. It then readies the folders, and fetch_fresh_copy downloads
 * (conditionally, when the kept copy is good), unzips and builds into current. A fresh copy that
 * builds is promoted to previous with its validators and record; otherwise the copy in previous is
 * read and built. stop_ is shared by every step and checked between them, and problem_ holds the
 * cause when acquisition aborts.
 */
#include "tavoru_engine/dataset/dataset_acquirer.h"

#include <cstdlib>
#include <filesystem>
#include <future>

#include "tavoru_engine/dataset/copy_record.h"
#include "tavoru_engine/dataset/dataset_check.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/dataset_folders.h"
#include "tavoru_engine/dataset/http_download.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "tavoru_engine/files/atomic_file.h"
#include "tavoru_engine/files/file_lock.h"
#include "tavoru_engine/files/mapped_file.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace fs = std::filesystem;

namespace {

// Larger files are not a published dataset; refusing them keeps line offsets in
// 32 bits.
constexpr std::uintmax_t kMaxDatasetBytes = 1u << 30;

// Everything but the archive goes, so that nothing half-written or unreadable
// can be taken for a good copy by the next rotation.
void remove_all_but(const std::string& dir, const std::string& keep_name) {
  std::error_code ec;
  // An error while listing ends the loop quietly, and each failed removal is ignored.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == keep_name) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

const DatasetDescription& postal_dataset() {
  static const DatasetDescription d{
      "住所の郵便番号データ",
      "zipcode",
      "utf_ken_all.zip",
      {"/zipcode/dl/utf/zip/utf_ken_all.zip", "/service/search/zipcode/download/utf/zip/utf_ken_all.zip"},
      DatasetEncoding::utf8,
      15,
      true};
  return d;
}

const DatasetDescription& office_dataset() {
  static const DatasetDescription d{
      "事業所の個別郵便番号データ",
      "jigyosyo",
      "jigyosyo.zip",
      {"/zipcode/dl/jigyosyo/zip/jigyosyo.zip", "/service/search/zipcode/download/office/zip/jigyosyo.zip"},
      DatasetEncoding::cp932,
      13,
      false};
  return d;
}

std::string download_base_url() {
  const char* env = std::getenv("TAVORU_DOWNLOAD_BASE_URL");
  // An empty variable counts as unset.
  std::string base = (env != nullptr && env[0] != '\0') ? env : "https://www.post.japanpost.jp";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

DatasetAcquirer::DatasetAcquirer(const DatasetDescription& dataset, Logger logger, StatusCallback display_status)
    : dataset_(dataset), logger_(std::move(logger)), display_status_(std::move(display_status)) {}

std::string DatasetAcquirer::current_dir(const std::string& dir_path) const {
  return dir_path + "/" + dataset_.folder + "/current/";
}

std::string DatasetAcquirer::previous_dir(const std::string& dir_path) const {
  return dir_path + "/" + dataset_.folder + "/previous/";
}

void DatasetAcquirer::log_finish_message(const std::string& msg, Clock::time_point start) const {
  log_finish(logger_, msg, start);
}

// Returning nullopt_t lets a caller write "return abort();" whatever optional type it returns.
std::nullopt_t DatasetAcquirer::abort() {
  status(quoted() + " をダウンロードできませんでした。");
  log_info(logger_, "-------- 検索を中断しました --------");
  return std::nullopt;
}

std::nullopt_t DatasetAcquirer::stopped() {
  status(quoted() + " の取得を中断しました。");
  // The search that asked for the data logs its own end.
  log_info(logger_, "　" + quoted() + "の取得を中断しました。");
  return std::nullopt;
}

std::string DatasetAcquirer::validators_name() const { return dataset_.archive_name + ".validators"; }

std::string DatasetAcquirer::record_name() const { return dataset_.archive_name + ".record"; }

std::optional<std::string> DatasetAcquirer::kept_copy_damage(const std::string& previous) {
  const std::string csv = find_csv_file(previous);
  // With no CSV in previous there is nothing to damage.
  if (csv.empty()) return std::nullopt;
  const std::optional<CopyRecord> record = read_copy_record(previous + record_name());
  // Without a record, size, checksum and line count go unchecked. implausible_table then gets 0 as
  // the expected line count.
  if (record) {
    if (auto mismatch = copy_mismatch(csv, *record)) return mismatch;
  }
  // The bytes as they are: a comma is never part of a Shift JIS character, so
  // the fields are counted without decoding.
  std::string bytes;
  std::string error;
  if (!read_whole_file(csv, bytes, &error)) return error;
  // An empty kept file passes only for datasets that accept an empty table.
  if (bytes.empty() && !dataset_.empty_file_aborts) return std::nullopt;
  const CsvLines lines(std::move(bytes));
  if (auto problem = implausible_table(lines, dataset_.field_count, record ? record->lines : 0)) {
    return *problem + " in " + csv;
  }
  return std::nullopt;
}

std::optional<AcquiredCopy> DatasetAcquirer::acquire(const std::string& dir_path, const BuildTable& build,
                                                     std::stop_token stop) {
  // The later step methods read the token from stop_. problem_ is reset so that it only describes
  // this call.
  stop_ = std::move(stop);
  problem_.clear();
  const auto start = Clock::now();
  log_info(logger_, quoted() + "の取得工程を開始しました。");
  const std::string current = current_dir(dir_path);
  const std::string previous = previous_dir(dir_path);
  // Another process working in the folder is waited for, never failed over.
  std::error_code ignored;
  std::filesystem::create_directories(dir_path, ignored);
  // The lock is held until acquire returns. Its callback reports that another search is waiting
  // while the lock is taken.
  const FileLock lock(
      dir_path + "/" + dataset_.folder + ".lock",
      [&] { status(quoted() + " を他の検索が取得しています..."); }, stop_);
  if (stop_.stop_requested()) return stopped();
  // Damage is logged here but is not yet fatal, since a fresh copy may still replace the damaged
  // one.
  const std::optional<std::string> damage = kept_copy_damage(previous);
  if (damage) {
    log_failure(logger_, "前回ダウンロードされた" + quoted() + "が壊れています。", FailureKind::invalid_data, *damage);
  }
  // The kept copy counts only when it is undamaged and present.
  const bool kept_usable = !damage && !find_csv_file(previous).empty();
  std::string folder_error;
  std::optional<CopyUsed> copy;
  if (prepare_dataset_folders(current, previous, logger_, &folder_error)) {
    copy = fetch_fresh_copy(current, previous, build, kept_usable);
  } else if (kept_usable) {
    copy = CopyUsed::previous_folder_unusable;
  } else {
    problem_ = folder_error;
    return abort();
  }
  // fetch_fresh_copy returns nothing only once stopped.
  if (!copy) return stopped();
  if (*copy != CopyUsed::fresh && damage) {
    // Never answered from: the damaged copy stays for the user to look at.
    problem_ = "the kept copy is damaged (" + *damage + ") and no fresh copy could be had";
    return abort();
  }
  std::string note = *copy == CopyUsed::previous_folder_unusable ? folder_error : "";
  if (*copy == CopyUsed::fresh) {
    // The table stands; a failed move only costs the copy for the next offline
    // search.
    promote_dataset_copy(current, previous, {validators_name(), record_name()}, logger_);
  } else {
    log_info(logger_, *copy == CopyUsed::not_modified ? "　" + quoted() + "は前回から更新されていません。"
                                                      : "　前回ダウンロードされた" + quoted() + "を読み込みます。");
    std::optional<CsvLines> lines = read_data(find_csv_file(previous));
    if (stop_.stop_requested()) return stopped();
    // An empty kept file aborts for address data and builds an empty table for office data.
    if (!lines || (lines->empty() && dataset_.empty_file_aborts) || !build(std::move(*lines))) {
      // A build that failed because of the stop is logged as stopped, not as an abort.
      return stop_.stop_requested() ? stopped() : abort();
    }
  }
  if (stop_.stop_requested()) return stopped();
  AcquiredCopy used{*copy, {}, std::move(note)};
  // Either way the copy used is now the kept one; its date says how current the answers are.
  if (const auto date = file_date_text(find_csv_file(previous))) {
    log_info(logger_, "　" + quoted() + "の日付：" + *date);
    used.date = *date;
  }
  log_finish_message(quoted() + "の取得工程が完了しました。", start);
  return used;
}

std::optional<CopyUsed> DatasetAcquirer::fetch_fresh_copy(const std::string& current, const std::string& previous,
                                                          const BuildTable& build, bool ask_if_changed) {
  // Validators without a good copy they describe would make a 304 leave
  // nothing to read, or the damaged copy to read.
  const Validators kept = ask_if_changed ? read_validators(previous + validators_name()) : Validators{};
  const std::string archive = current + dataset_.archive_name;
  const DownloadResult download = download_file(archive, kept);
  if (download.stopped) return std::nullopt;
  if (download.not_modified) return CopyUsed::not_modified;
  // Every failure from here on falls back to the kept copy, which acquire rejects if it is
  // damaged.
  if (!download.ok) return CopyUsed::previous_download_failed;
  const ExtractResult unpacked = unzip_file(archive, current);
  if (unpacked.stopped) return std::nullopt;
  if (!unpacked.ok) return CopyUsed::previous_fresh_unusable;
  if (!build_fresh_copy(current, previous, build)) {
    // A build can fail because it saw the stop, which must end as stopped rather than as a
    // fallback.
    if (stop_.stop_requested()) return std::nullopt;
    return CopyUsed::previous_fresh_unusable;
  }
  // Without them the next search only asks unconditionally.
  if (!download.validators.empty()) write_validators(current + validators_name(), download.validators, nullptr);
  // Without it the next search checks the copy's width only, and then records it.
  if (const auto record = make_copy_record(find_csv_file(current))) {
    write_copy_record(current + record_name(), *record, nullptr);
  }
  return CopyUsed::fresh;
}

bool DatasetAcquirer::build_fresh_copy(const std::string& current, const std::string& previous,
                                       const BuildTable& build) {
  const std::string csv = find_csv_file(current);
  std::optional<CsvLines> lines = read_data(csv);
  if (lines && !stop_.stop_requested()) {
    // The new table is checked against the layout's field count and against the line count of the
    // copy in previous.
    const auto problem = implausible_table(*lines, dataset_.field_count, count_file_lines(find_csv_file(previous)));
    if (problem) {
      log_failure(logger_, quoted() + "を読み込めませんでした。", FailureKind::invalid_data, *problem + " in " + csv);
    } else if (build(std::move(*lines)) && !stop_.stop_requested()) {
      return true;
    }
  }
  // On any failure only the archive stays, so nothing half-built is promoted later.
  remove_all_but(current, dataset_.archive_name);
  return false;
}

DownloadResult DatasetAcquirer::download_file(const std::string& file_path, const Validators& kept) {
  const auto start = Clock::now();
  status(quoted() + " をダウンロードしています...");
  DownloadOptions options;
  options.previous = kept;
  options.stop = stop_;
  const std::string base = download_base_url();
  DownloadResult result;
  for (const std::string& path : dataset_.download_paths) {
    result = download_to_file(base + path, file_path, options);
    if (result.ok) log_finish_message("　" + quoted() + "のダウンロードが完了しました。", start);
    // A success, a 304 or a stop ends the loop. Only a 404 moves on to the next path, and after
    // the last path its result is returned.
    if (result.ok || result.not_modified || result.stopped) return result;
    log_failure(logger_, quoted() + "をダウンロードできませんでした。", result.error_kind, result.error_detail);
    if (!result.not_found) return result;
  }
  return result;
}

ExtractResult DatasetAcquirer::unzip_file(const std::string& file_path, const std::string& dir_path) {
  const auto start = Clock::now();
  status(quoted() + " の書庫ファイルを展開しています...");
  ExtractOptions options;
  options.stop = stop_;
  ExtractResult result = extract_zip(file_path, dir_path, options);
  if (result.ok) {
    log_finish_message("　" + quoted() + "の書庫ファイルの展開が完了しました。", start);
    return result;
  }
  // After a failure or a stop only the archive stays. A stop is not logged as a failure.
  remove_all_but(dir_path, dataset_.archive_name);
  if (!result.stopped) {
    log_failure(logger_, quoted() + "の書庫ファイルを展開できませんでした。", result.error_kind, result.error_detail);
  }
  return result;
}

std::optional<CsvLines> DatasetAcquirer::read_data(const std::string& file_path) {
  const auto start = Clock::now();
  status(quoted() + " を読み込んでいます...");
  std::error_code ec;
  // An empty path means find_csv_file found no CSV.
  if (file_path.empty() || !fs::is_regular_file(file_path, ec)) {
    log_failure(logger_, quoted() + "ファイルがありません。", FailureKind::file_missing,
                "No such file or directory: '" + file_path + "'");
    return std::nullopt;
  }
  auto fail = [&](FailureKind kind, const std::string& detail) -> std::optional<CsvLines> {
    log_failure(logger_, quoted() + "を読み込めませんでした。", kind, detail);
    return std::nullopt;
  };
  // On error, file_size with an error code returns static_cast<uintmax_t>(-1), which is above the
  // limit, so an unreadable size fails as too large.
  if (fs::file_size(file_path, ec) > kMaxDatasetBytes) return fail(FailureKind::file, "file too large: " + file_path);
  if (dataset_.encoding == DatasetEncoding::utf8) {
    if (auto mapped = MappedFile::open(file_path)) {
      const std::string_view text = mapped->bytes();
      // The check and the line split each read the whole file: side by side.
      auto valid = std::async(std::launch::async, [text] { return utf8::is_valid(text); });
      CsvLines lines(std::move(mapped), text);
      // When the check fails, lines and with it the mapping are released on return.
      if (!valid.get()) return fail(FailureKind::decode, "invalid UTF-8 byte sequence in " + file_path);
      log_finish_message("　" + quoted() + "の読み込みが完了しました。", start);
      return lines;
    }
  }
  // Decoded text, and files that cannot be mapped, are read into memory.
  std::string bytes;
  std::string error;
  if (!read_whole_file(file_path, bytes, &error)) return fail(FailureKind::file, error);
  std::string text;
  if (dataset_.encoding == DatasetEncoding::cp932) {
    unicode::DecodeResult decoded = unicode::decode_cp932(bytes);
    if (!decoded.text) return fail(FailureKind::decode, decoded.error + " in " + file_path);
    text = std::move(*decoded.text);
  } else {
    if (!utf8::is_valid(bytes)) return fail(FailureKind::decode, "invalid UTF-8 byte sequence in " + file_path);
    text = std::move(bytes);
  }
  CsvLines lines(std::move(text));
  log_finish_message("　" + quoted() + "の読み込みが完了しました。", start);
  return lines;
}

}  // namespace tavoru::engine
