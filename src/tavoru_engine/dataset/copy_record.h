#pragma once
// What a kept copy of a dataset must be, written beside it when it becomes
// the kept copy and checked before it is used: a copy cut short, with a few
// bytes changed or replaced would otherwise answer searches with wrong codes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavoru::engine {

struct CopyRecord {
  std::uintmax_t size = 0;  // bytes
  std::uint32_t crc32 = 0;  // of every byte
  std::size_t lines = 0;    // count_file_lines
};

// The record of the file at path; absent when it cannot be read.
std::optional<CopyRecord> make_copy_record(const std::string& path);

// A record file is UTF-8 text, one "name value" line per field
// ("size 18234567", "crc32 1a2b3c4d", "lines 124567"). Reading a missing or
// malformed file gives nothing.
std::optional<CopyRecord> read_copy_record(const std::string& record_path);
bool write_copy_record(const std::string& record_path, const CopyRecord& record, std::string* error);

// Why the file at path is not what record says it must be, naming the
// file; absent when it is.
std::optional<std::string> copy_mismatch(const std::string& path, const CopyRecord& record);

}  // namespace tavoru::engine
