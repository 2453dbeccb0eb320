/*
 * Turns an AddressList into CSV bytes and writes them, and parses CSV text back into an
 * AddressList. output_csv_file hands csv_file_bytes to write_csv_file as a generator;
 * write_csv_file logs the start, then an encoding, memory or file failure or the completion, and
 * writes through the engine's atomic write. csv_file_bytes builds the text with to_csv_text and
 * encodes it for cp932 or a BOM. read_csv_file reads the whole file, passes it to parse_csv_text
 * and can reject a result without a row column; parsing checks UTF-8 and the header before any
 * record and stops at the first malformed one, naming its line.
 */
#include "app/files/csv_file.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "app/list/delimited_text.h"
#include "app/files/text_encoding.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::app {

namespace {

using app::AddressList;

// Names the in-memory table as the source of an output, in every output log line.
constexpr std::string_view kSource = "住所リスト";
// Stripped from the start of parsed text and added to UTF-8 output when include_bom is set.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Code page 932 files take the platform's text line break.
#ifdef _WIN32
constexpr std::string_view kTextLineBreak = "\r\n";
#else
// UTF-8 output always ends lines with "\n"; only cp932 output takes this platform break.
constexpr std::string_view kTextLineBreak = "\n";
#endif

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Another encoding is a programming error, not a file problem.
void check_encoding(std::string_view encoding) {
  // Both csv_file_bytes and output_csv_file call this before any work, so a wrong encoding throws
  // before any log line is written.
  if (encoding != "cp932" && encoding != "utf-8") throw std::invalid_argument("引数に渡された値が不正です。");
}

}  // namespace

// The text columns are written in text_columns order. The row number is written only when is_temp
// is set and the list has a row column.
std::string to_csv_text(const AddressList& table, bool is_temp, std::string_view line_break) {
  std::vector<const std::vector<std::string>*> columns;
  for (const auto& column : table.text_columns()) columns.push_back(column.second.get());
  const bool with_row = is_temp && table.has_row();
  // Room for every field, its separator, a quoted empty one and the row number:
  // the text of a whole list is grown once, not doubled again and again.
  std::size_t size = table.row_count() * (columns.size() * 3 + (with_row ? 11 : 0) + line_break.size());
  for (const auto* column : columns) {
    for (const auto& field : *column) size += field.size();
  }
  std::string out;
  out.reserve(size + 64);
  // Only the working file gets a header line; the export starts with data.
  if (is_temp) {
    bool first = true;
    for (const auto& name : table.column_names()) {
      if (!first) out.push_back(',');
      app::append_field(out, name, ',');
      first = false;
    }
    out += line_break;
  }
  const auto& rows = table.rows();
  for (std::size_t r = 0; r < table.row_count(); ++r) {
    bool first = true;
    if (with_row) {
      // The row number is written bare, with no quoting, as the first field of the line.
      out += std::to_string(rows[r]);
      first = false;
    }
    for (const auto* column : columns) {
      if (!first) out.push_back(',');
      app::append_field(out, (*column)[r], ',');
      first = false;
    }
    out += line_break;
  }
  return out;
}

namespace {

std::string at_line(std::size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// Accepts only a whole run of decimal digits that fits in 32 bits: "", "12a", "-1", "+1" and
// "4294967296" all give nullopt.
std::optional<std::uint32_t> parse_row_number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> csv_file_bytes(const AddressList& table, std::string_view encoding, bool is_temp,
                                          bool include_bom, std::string* error) {
  check_encoding(encoding);
  // cp932 encoding can fail on characters that code page cannot hold; the result is then nullopt,
  // with the reason in error.
  if (encoding == "cp932") return app::encode_text(to_csv_text(table, is_temp, kTextLineBreak), FileType::kCsvShiftJis, error);
  std::string text = to_csv_text(table, is_temp, "\n");
  // The text is already UTF-8: only a BOM needs a copy.
  if (!include_bom) return text;
  return app::encode_text(text, FileType::kCsvUtf8Bom);
}

bool output_csv_file(const AddressList& table, const std::filesystem::path& file_path, std::string_view encoding,
                     bool is_temp, bool include_bom, const tavoru::engine::Logger& logger, std::string* error_detail) {
  check_encoding(encoding);
  // The bytes are built inside write_csv_file, so its bad_alloc handler also covers running out of
  // memory while building them.
  const auto make_bytes = [&](std::string* error) { return csv_file_bytes(table, encoding, is_temp, include_bom, error); };
  return write_csv_file(make_bytes, file_path, encoding, logger, error_detail);
}

bool write_csv_file(const CsvBytes& make_bytes, const std::filesystem::path& file_path, std::string_view encoding,
                    const tavoru::engine::Logger& logger, std::string* error_detail) {
  const auto start = tavoru::engine::Clock::now();
  const std::string file_name = quoted(file_path.filename().string());
  const std::string source = std::string(kSource) + " から CSV ファイル " + file_name;
  tavoru::engine::log_info(logger, source + " への出力を開始しました（Encoding = " + quoted(std::string(encoding)) + "）。");

  std::string bytes;
  std::string error;
  // Only bad_alloc is caught here; an encoding failure comes back as nullopt rather than as an
  // exception.
  try {
    auto encoded = make_bytes(&error);
    if (!encoded) {
      tavoru::engine::log_failure(logger, "CSV ファイル " + file_name + " の出力に失敗しました。変換できない文字が含まれています。",
                          tavoru::engine::FailureKind::encode, error);
      if (error_detail) *error_detail = error;
      return false;
    }
    bytes = std::move(*encoded);
  } catch (const std::bad_alloc&) {
    error = "not enough memory";
    tavoru::engine::log_failure(logger, source + " の出力に失敗しました。", tavoru::engine::FailureKind::memory, error);
    if (error_detail) *error_detail = error;
    return false;
  }
  // When the write fails, its detail goes to the log and to error_detail, and no completion line
  // is logged.
  if (!tavoru::engine::write_file_atomically(file_path.string(), bytes, &error)) {
    tavoru::engine::log_failure(logger, source + " の出力に失敗しました。", tavoru::engine::FailureKind::file, error);
    if (error_detail) *error_detail = error;
    return false;
  }
  const double elapsed = tavoru::engine::seconds_since(start);
  // The file holds exactly these bytes once the write has returned.
  tavoru::engine::log_info(logger, source + " への出力が完了しました。（" +
                               tavoru::engine::fixed_decimals(static_cast<double>(bytes.size()) / 1048576.0, 2) + " MB）[" +
                               tavoru::engine::timespan_to_string(elapsed) + "]");
  return true;
}

CsvParse parse_csv_text(std::string_view text) {
  CsvParse result;
  // The BOM is skipped before the UTF-8 check; invalid UTF-8 anywhere rejects the whole text
  // before any record is read.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (std::string error = app::utf8_error(text); !error.empty()) {
    result.error = std::move(error);
    return result;
  }

  app::DelimitedReader reader(text, ',');
  std::vector<std::string> fields;
  // Blank lines are skipped, so the caller sees only a record, the end or an unclosed quote.
  auto next_record = [&]() {
    while (true) {
      const auto status = reader.next(fields);
      if (status != app::DelimitedReader::Status::kRecord || !reader.was_blank()) return status;
    }
  };

  auto status = next_record();
  if (status == app::DelimitedReader::Status::kEnd) {
    result.error = "the file is empty: no header line";
    return result;
  }
  if (status == app::DelimitedReader::Status::kUnclosedQuote) {
    result.error = at_line(reader.line(), "a quoted field is not closed");
    return result;
  }
  const std::vector<std::string> header = fields;
  // header.size() stands for "no row column"; a header naming kRowColumn replaces it with that
  // column's position.
  std::size_t row_index = header.size();
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c].empty()) {
      result.error = at_line(reader.line(), "the header has an empty column name");
      return result;
    }
    // Each name is compared with the names before it, so the second occurrence is the one
    // reported.
    if (std::find(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(c), header[c]) !=
        header.begin() + static_cast<std::ptrdiff_t>(c)) {
      result.error = at_line(reader.line(), "the column \"" + header[c] + "\" appears twice in the header");
      return result;
    }
    if (header[c] == app::kRowColumn) row_index = c;
  }

  std::vector<std::vector<std::string>> columns(header.size());
  std::vector<std::uint32_t> rows;
  std::size_t count = 0;
  while ((status = next_record()) == app::DelimitedReader::Status::kRecord) {
    ++count;
    // Longer records are errors, but shorter ones are padded with empty fields: with a
    // three-column header, "a,b" becomes "a", "b", "".
    if (fields.size() > header.size()) {
      result.error = at_line(reader.line(), "expected " + std::to_string(header.size()) + " fields, saw " +
                                                std::to_string(fields.size()));
      return result;
    }
    fields.resize(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
      // The row column's values go to rows, never into a text column.
      if (c == row_index) {
        const auto number = parse_row_number(fields[c]);
        if (!number) {
          result.error = at_line(reader.line(), "the row number \"" + fields[c] +
                                                    "\" is not a whole number from 0 to 4294967295");
          return result;
        }
        rows.push_back(*number);
      } else {
        columns[c].push_back(std::move(fields[c]));
      }
    }
  }
  if (status == app::DelimitedReader::Status::kUnclosedQuote) {
    result.error = at_line(reader.line(), "a quoted field is not closed");
    return result;
  }

  // A header with no data rows gives the empty list with row_column false, even when the header
  // named the row column, so require_row_column rejects it.
  if (count == 0) {
    result.list = AddressList();
    return result;
  }
  std::vector<std::pair<std::string, app::TextColumn>> text_columns;
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (c != row_index) text_columns.emplace_back(header[c], app::make_column(std::move(columns[c])));
  }
  // Without a row column, the rows come from numbered_rows over the record count.
  auto row_column = row_index < header.size() ? app::make_rows(std::move(rows)) : app::numbered_rows(count);
  result.row_column = row_index < header.size();
  result.list = AddressList::from_columns(std::move(row_column), std::move(text_columns));
  return result;
}

std::optional<AddressList> read_csv_file(const std::filesystem::path& file_path, const tavoru::engine::Logger& logger,
                                         std::string* error, bool require_row_column) {
  const auto start = tavoru::engine::Clock::now();
  const std::string file_name = quoted(file_path.filename().string());
  tavoru::engine::log_info(logger, "CSV ファイル " + file_name + " の読み込みを開始しました。");
  std::string text;
  std::string detail;
  CsvParse parsed;
  try {
    // When the read fails, parsed.list stays empty and detail keeps read_whole_file's reason.
    if (tavoru::engine::read_whole_file(file_path.string(), text, &detail)) {
      parsed = parse_csv_text(text);
      detail = parsed.error;
    }
    // A parse that succeeded but found no row column becomes a failure when require_row_column is
    // set.
    if (parsed.list && require_row_column && !parsed.row_column) {
      parsed.list.reset();
      detail = quoted(file_path.string()) + " has no \"row\" column, so it was not used";
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory while reading or parsing becomes a logged failure instead of escaping.
    detail = "not enough memory to read \"" + file_path.string() + "\"";
  }
  if (!parsed.list) {
    // Every failure logs two ERROR lines: the summary naming the file, then the detail that also
    // goes to error.
    tavoru::engine::log_error(logger, "CSV ファイル " + file_name + " の読み込みに失敗しました。");
    tavoru::engine::log_error(logger, detail);
    if (error) *error = detail;
    return std::nullopt;
  }
  tavoru::engine::log_finish(logger, "CSV ファイル " + file_name + " の読み込みが完了しました。", start);
  return std::move(parsed.list);
}

}  // namespace tavoru::app
