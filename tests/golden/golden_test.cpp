// The engine's golden set: every row of tests/data/golden/*.tsv looked up on
// the real snapshot, its answers and log lines compared exactly with the
// expected file. With TAVORU_GOLDEN_UPDATE=1 the expected files are written
// instead (tests/data/golden/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/codes/postal_code_index.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "tavoru_engine/office/office_lookup.h"

namespace {

// What one row gave: its answers and the log lines written while it was looked up.
struct Outcome {
  std::vector<std::string> answers;
  std::vector<std::string> log;
};

// ---- Adapter: every call into the engine is in this section ----

namespace engine = tavoru::engine;

// The answers as a list cell writes them.
std::string cell(engine::Outcome outcome, const std::string& value) {
  if (outcome == engine::Outcome::not_found) return "---";
  if (outcome == engine::Outcome::several) return "***";
  return value;
}

class Engine {
 public:
  // Builds the indexes of both directions from the real archives, without any download.
  Engine() {
    const auto archive = [](const char* name) { return (testsupport::data_dir() / "japanpost" / name).string(); };
    if (!engine::extract_zip(archive("utf_ken_all.zip"), dir_.path().string()).ok ||
        !engine::extract_zip(archive("jigyosyo.zip"), dir_.path().string()).ok) {
      throw std::runtime_error("cannot extract the real archives");
    }
    const std::string postal_csv = (dir_ / "utf_ken_all.csv").string();
    const std::string office_csv = (dir_ / "JIGYOSYO.CSV").string();
    engine::DatasetAcquirer postal(engine::postal_dataset(), {}, {});
    engine::DatasetAcquirer offices(engine::office_dataset(), {}, {});
    by_address_ = engine::build_address_index(required(postal.read_data(postal_csv)));
    by_code_ = engine::build_postal_code_index(required(postal.read_data(postal_csv)));
    offices_by_name_ = engine::build_office_index(required(offices.read_data(office_csv)),
                                                  engine::Direction::address_to_code);
    offices_by_code_ = engine::build_office_index(required(offices.read_data(office_csv)),
                                                  engine::Direction::code_to_address);
  }

  Outcome address(std::string_view address) {
    log_.clear();
    const auto result = engine::AddressLookup(*by_address_).find(address);
    engine::log_address_lookup(log_.logger(), *by_address_, address, result);
    return {{cell(result.outcome, result.code)}, log_.lines()};
  }

  // The office lookup, then the address lookup that the batch search falls back to.
  Outcome office(std::string_view office_name, std::string_view address) {
    log_.clear();
    const auto by_name = engine::find_office_code(*offices_by_name_, address, office_name);
    engine::log_office_lookup(log_.logger(), *offices_by_name_, address, office_name, by_name);
    Outcome outcome{{cell(by_name.outcome, by_name.code)}, prefixed("office ", log_.lines())};
    Outcome fallback = this->address(address);
    outcome.answers.push_back(fallback.answers.front());
    for (auto& line : prefixed("address ", fallback.log)) outcome.log.push_back(std::move(line));
    return outcome;
  }

  // The office with that code and the address with that code.
  Outcome code(std::string_view zipcode) {
    log_.clear();
    const auto office = engine::find_office(*offices_by_code_, zipcode);
    const auto address = engine::find_address(*by_code_, zipcode);
    return {{cell(office.outcome, office.address), cell(office.outcome, office.office_name),
             cell(address.outcome, address.address)},
            log_.lines()};
  }

 private:
  static engine::CsvLines required(std::optional<engine::CsvLines> lines) {
    if (!lines) throw std::runtime_error("cannot read an extracted archive");
    return std::move(*lines);
  }
  static std::vector<std::string> prefixed(const std::string& prefix, std::vector<std::string> lines) {
    for (auto& line : lines) line.insert(0, prefix);
    return lines;
  }

  testsupport::TempDir dir_;
  testsupport::CapturedLog log_;
  std::shared_ptr<const engine::AddressIndex> by_address_;
  std::shared_ptr<const engine::PostalCodeIndex> by_code_;
  std::shared_ptr<const engine::OfficeIndex> offices_by_name_;
  std::shared_ptr<const engine::OfficeIndex> offices_by_code_;
};

// ---- End of the adapter ----

namespace fs = std::filesystem;

fs::path golden_dir() { return testsupport::data_dir() / "golden"; }

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
    parts.emplace_back(text.substr(start, end - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Tabs, line breaks and backslashes written as \t, \n and \\ so that each field stays on its line.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::string joined(const std::vector<std::string>& fields) {
  std::string out;
  for (const auto& field : fields) {
    if (&field != &fields.front()) out += '\t';
    out += escaped(field);
  }
  return out;
}

// One row of an expected file: "row<TAB>inputs<TAB>answers", then each log line after a tab.
std::string record(std::size_t row, const std::vector<std::string>& inputs, const Outcome& outcome) {
  std::vector<std::string> fields{std::to_string(row)};
  fields.insert(fields.end(), inputs.begin(), inputs.end());
  fields.insert(fields.end(), outcome.answers.begin(), outcome.answers.end());
  std::string out = joined(fields) + "\n";
  for (const auto& line : outcome.log) {
    out += '\t';
    out += escaped(line);
    out += '\n';
  }
  return out;
}

// The records of an expected file by row number, so that a missing or extra row
// shows as that row alone.
std::map<std::size_t, std::string> records_of(const std::string& text) {
  std::map<std::size_t, std::string> records;
  std::string* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text[start] != '\t' || !current) current = &records[std::strtoul(text.c_str() + start, nullptr, 10)];
    current->append(text, start, end - start);
    start = end;
  }
  return records;
}

bool updating() {
  const char* value = std::getenv("TAVORU_GOLDEN_UPDATE");
  return value && std::string_view(value) == "1";
}

class GoldenSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new Engine(); }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }

  // Looks up every row of name.tsv (header skipped) and compares with name.expected;
  // input_columns: the columns handed to the lookup, after the kind.
  static void replay(const std::string& name, std::size_t input_columns,
                     const std::function<Outcome(const std::vector<std::string>&)>& look_up) {
    const auto lines = split(testsupport::read_file(golden_dir() / (name + ".tsv")), '\n');
    std::map<std::size_t, std::string> actual;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const auto fields = split(lines[i], '\t');
      ASSERT_GT(fields.size(), input_columns) << name << ".tsv line " << i + 1;
      const std::vector<std::string> inputs(fields.begin() + 1, fields.begin() + 1 + input_columns);
      const std::size_t row = actual.size() + 1;
      actual[row] = record(row, inputs, look_up(inputs));
    }

    const fs::path expected_path = golden_dir() / (name + ".expected");
    if (updating()) {
      std::string text;
      for (const auto& [row, r] : actual) text += r;
      testsupport::write_file(expected_path, text);
      std::cout << "wrote " << expected_path.string() << " (" << actual.size() << " rows)\n";
      return;
    }
    const auto expected = records_of(testsupport::read_file(expected_path));
    constexpr std::size_t kShown = 10;
    std::size_t differing = 0;
    std::ostringstream report;
    const auto text_of = [](const std::map<std::size_t, std::string>& records, std::size_t row) {
      const auto found = records.find(row);
      return found == records.end() ? std::string("(no row)\n") : found->second;
    };
    const std::size_t last_row = std::max(expected.empty() ? 0 : expected.rbegin()->first, actual.size());
    for (std::size_t row = 1; row <= last_row; ++row) {
      const std::string want = text_of(expected, row);
      const std::string got = text_of(actual, row);
      if (want == got) continue;
      if (++differing <= kShown) report << "row " << row << "\n  expected:\n" << want << "  actual:\n" << got;
    }
    if (differing > 0) {
      ADD_FAILURE() << name << ": " << differing << " of " << actual.size() << " rows differ from "
                    << expected_path.string() << " (the first " << std::min(differing, kShown) << " shown):\n"
                    << report.str();
    }
  }

  static inline Engine* engine_ = nullptr;
};

TEST_F(GoldenSet, Addresses) {
  replay("addresses", 1, [](const auto& in) { return engine_->address(in[0]); });
}

TEST_F(GoldenSet, Offices) {
  replay("offices", 2, [](const auto& in) { return engine_->office(in[0], in[1]); });
}

TEST_F(GoldenSet, Codes) {
  replay("codes", 1, [](const auto& in) { return engine_->code(in[0]); });
}

}  // namespace
