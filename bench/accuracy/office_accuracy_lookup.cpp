// Looks up every named place of a row file (name, tab, address) the way the
// batch search does, on the real snapshot: the office lookup by name first,
// the address lookup when it finds no office. Writes one line per row: the
// office answer, a tab and the address answer, then each log line of both
// lookups after a tab.
//
// Usage: office_accuracy_lookup ROWS.tsv ANSWERS.tsv
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/office/office_lookup.h"

namespace {

// ---- Adapter: every call into the engine is in this section ----

namespace engine = tavoru::engine;

std::string cell(engine::Outcome outcome, const std::string& code) {
  if (outcome == engine::Outcome::not_found) return "---";
  if (outcome == engine::Outcome::several) return "***";
  return code;
}

engine::CsvLines read_lines(const engine::DatasetDescription& dataset, const std::string& path) {
  engine::DatasetAcquirer acquirer(dataset, {}, {});
  auto lines = acquirer.read_data(path);
  if (!lines) throw std::runtime_error("cannot read " + path);
  return std::move(*lines);
}

class Engine {
 public:
  Engine() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(log_)) {
    sink_->set_pattern("%v");
    addresses_ = engine::build_address_index(read_lines(engine::postal_dataset(), benchsupport::postal_csv_path()));
    offices_ = engine::build_office_index(read_lines(engine::office_dataset(), benchsupport::office_csv_path()),
                                          engine::Direction::address_to_code);
  }

  struct Answer {
    std::string office;
    std::string address;
    std::string log;
  };

  Answer look_up(std::string_view name, std::string_view address) {
    log_.str("");
    Answer answer;
    const auto office = engine::find_office_code(*offices_, address, name);
    engine::log_office_lookup(logger_, *offices_, address, name, office);
    answer.office = cell(office.outcome, office.code);
    const auto result = engine::AddressLookup(*addresses_).find(address);
    engine::log_address_lookup(logger_, *addresses_, address, result);
    answer.address = cell(result.outcome, result.code);
    answer.log = log_.str();
    return answer;
  }

 private:
  std::ostringstream log_;
  std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
  engine::Logger logger_ = std::make_shared<spdlog::logger>("accuracy", sink_);
  std::shared_ptr<const engine::AddressIndex> addresses_;
  std::shared_ptr<const engine::OfficeIndex> offices_;
};

// ---- End of the adapter ----

}  // namespace

int main(int argc, char** argv) {
  Engine engine;
  return benchsupport::answer_rows(argc, argv, "office_accuracy_lookup", false,
                                   [&](std::string_view line, std::ostream& out) {
                                     const std::size_t tab = line.find('\t');
                                     if (tab == std::string_view::npos) return;
                                     const auto answer = engine.look_up(line.substr(0, tab), line.substr(tab + 1));
                                     out << answer.office << '\t' << answer.address << '\n';
                                     std::istringstream log(answer.log);
                                     for (std::string log_line; std::getline(log, log_line);) {
                                       out << '\t' << log_line << '\n';
                                     }
                                   });
}
