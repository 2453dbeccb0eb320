#pragma once
// Shared by the benchmarks: the real datasets unpacked once into a temporary
// folder, and memory figures of the process.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace benchsupport {

// Path of the unpacked real utf_ken_all.csv / JIGYOSYO.CSV (unpacked on first use).
const std::string& postal_csv_path();
const std::string& office_csv_path();

// Addresses as people write them, made from the real records: with and without
// the prefecture, full-width or ASCII digits, kanji chome numerals, block and
// lot numbers in several notations. Deterministic for a given count.
std::vector<std::string> real_looking_addresses(std::size_t count);

// Resident memory now, and its peak so far, in MiB (from /proc/self/status).
double resident_mib();
double peak_resident_mib();

// The accuracy drivers' main: reads the rows file argv[1] line by line (after
// its header when skip_header) and writes what answer() writes for each line
// to argv[2]. Exit status 2 with a message on wrong arguments or files.
int answer_rows(int argc, char** argv, std::string_view program, bool skip_header,
                const std::function<void(std::string_view line, std::ostream& out)>& answer);

}  // namespace benchsupport
