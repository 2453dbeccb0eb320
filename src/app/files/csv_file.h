#pragma once
// CSV files of the address list: the user's export (no header, no `row`,
// UTF-8 with or without BOM or code page 932) and the temporary working file
// (header line, `row` first, UTF-8). Failures are logged and returned, never
// thrown; every file is written to a temporary file beside it and renamed over
// the target, so an interrupted write never leaves a truncated file behind.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/list/address_list.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// Writes table's columns in their order. encoding: "cp932" or "utf-8"; any
// other value throws std::invalid_argument("引数に渡された値が不正です。").
// is_temp: header line and `row` written (working file); otherwise no header
// and no `row` (export). include_bom: UTF-8 only. True when written; on
// failure error_detail (when given) gets the detail of the second ERROR line.
bool output_csv_file(const app::AddressList& table, const std::filesystem::path& file_path,
                     std::string_view encoding, bool is_temp, bool include_bom, const tavoru::engine::Logger& logger,
                     std::string* error_detail = nullptr);

// The bytes of a CSV file; absent when code page 932 cannot hold a
// character, with the reason in error (when given).
using CsvBytes = std::function<std::optional<std::string>(std::string* error)>;

// Writes the bytes make_bytes gives, with the log lines of output_csv_file
// (encoding names the bytes' encoding in them).
bool write_csv_file(const CsvBytes& make_bytes, const std::filesystem::path& file_path, std::string_view encoding,
                    const tavoru::engine::Logger& logger, std::string* error_detail = nullptr);

// The bytes output_csv_file writes (same arguments, same rejection of another
// encoding); absent when code page 932 cannot hold a character, with the
// reason in error (when given).
std::optional<std::string> csv_file_bytes(const app::AddressList& table, std::string_view encoding,
                                          bool is_temp, bool include_bom, std::string* error = nullptr);

// The CSV text of table: with is_temp a header line and `row` first, otherwise
// the text columns alone; every line ended by line_break.
std::string to_csv_text(const app::AddressList& table, bool is_temp, std::string_view line_break = "\n");

struct CsvParse {
  std::optional<app::AddressList> list;  // absent when malformed
  std::string error;                               // why, with the line number
  bool row_column = false;                         // the header named `row` (else rows are numbered)
};

// Parses UTF-8 CSV text with a header line (a leading BOM is skipped, CR LF
// line breaks are accepted, empty lines are skipped). Every field is a text;
// `row` must hold unsigned 32-bit numbers, and is numbered 1.. when the header
// lacks it. A text without data rows gives the empty list.
CsvParse parse_csv_text(std::string_view text);

// Reads a CSV file written with is_temp (or any CSV text parse_csv_text
// accepts). With require_row_column, a file without `row` is a failure too.
// Absent on failure, with the reason logged and in error (when given).
std::optional<app::AddressList> read_csv_file(const std::filesystem::path& file_path,
                                                        const tavoru::engine::Logger& logger, std::string* error = nullptr,
                                                        bool require_row_column = false);

}  // namespace tavoru::app
