/*
 * Computes, stores and compares a record of a file, made of its byte count, its zlib CRC-32 and
 * its line count, to tell whether a kept copy is still what was recorded. make_copy_record reads
 * the file in 64 KiB chunks. write_copy_record writes three "name value" lines through
 * write_file_atomically, and read_copy_record parses them back. copy_mismatch recomputes the
 * record and names the first field that differs.
 */
#include "tavoru_engine/dataset/copy_record.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <sstream>

#include "tavoru_engine/dataset/dataset_check.h"
#include "tavoru_engine/files/atomic_file.h"

namespace tavoru::engine {

namespace {

std::string hex(std::uint32_t value) {
  char text[9];
  // Eight lowercase digits with zero padding, so 0x1a2b becomes "00001a2b". The ninth byte holds
  // the terminator, and read_copy_record parses the value back in base 16.
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace

std::optional<CopyRecord> make_copy_record(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  CopyRecord record;
  uLong crc = ::crc32(0L, Z_NULL, 0);
  // The buffer is static, so 64 KiB stays off the stack. It is thread_local, so calls on different
  // threads never share it.
  static thread_local char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
    record.size += n;
  }
  // fread returns 0 both at end of file and on error. ferror tells them apart, so a read that
  // fails partway gives no record rather than one of a partial file.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  record.crc32 = static_cast<std::uint32_t>(crc);
  // count_file_lines makes its own pass over the file.
  record.lines = count_file_lines(path);
  return record;
}

std::optional<CopyRecord> read_copy_record(const std::string& record_path) {
  std::string text;
  if (!read_whole_file(record_path, text, nullptr)) return std::nullopt;
  std::istringstream lines(text);
  CopyRecord record;
  int fields = 0;
  // Lines are read as whitespace-separated pairs, and names that are not known are skipped.
  for (std::string name, value; lines >> name >> value;) {
    const char* first = value.data();
    const char* last = value.data() + value.size();
    std::from_chars_result parsed{};
    if (name == "size") {
      parsed = std::from_chars(first, last, record.size);
    } else if (name == "crc32") {
      parsed = std::from_chars(first, last, record.crc32, 16);
    } else if (name == "lines") {
      parsed = std::from_chars(first, last, record.lines);
    } else {
      continue;
    }
    // The whole value must parse: "12x", a negative number or an out-of-range value all make the
    // record unreadable.
    if (parsed.ec != std::errc() || parsed.ptr != last) return std::nullopt;
    ++fields;
  }
  // A file with fewer than three recognized lines gives nothing.
  return fields == 3 ? std::optional<CopyRecord>(record) : std::nullopt;
}

bool write_copy_record(const std::string& record_path, const CopyRecord& record, std::string* error) {
  const std::string text = "size " + std::to_string(record.size) + "\ncrc32 " + hex(record.crc32) + "\nlines " +
                           std::to_string(record.lines) + "\n";
  return write_file_atomically(record_path, text, error);
}

std::optional<std::string> copy_mismatch(const std::string& path, const CopyRecord& record) {
  const std::optional<CopyRecord> actual = make_copy_record(path);
  if (!actual) return path + " cannot be read";
  // Size, checksum and line count are compared in that order, and only the first difference is
  // reported.
  if (actual->size != record.size) {
    return path + " has " + std::to_string(actual->size) + " bytes where " + std::to_string(record.size) +
           " were kept";
  }
  if (actual->crc32 != record.crc32) {
    return path + " has the checksum " + hex(actual->crc32) + " where " + hex(record.crc32) + " was kept";
  }
  if (actual->lines != record.lines) {
    return path + " has " + std::to_string(actual->lines) + " lines where " + std::to_string(record.lines) +
           " were kept";
  }
  return std::nullopt;
}

}  // namespace tavoru::engine
