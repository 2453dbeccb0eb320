// Looks up every address of an accuracy row file (kind, address, …) with the
// engine, on the real snapshot, and writes one line per row: the answer, a
// tab, and the log lines of the lookup joined by " | ".
//
// Usage: accuracy_lookup ROWS.tsv ANSWERS.tsv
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

namespace {

// ---- Adapter: every call into the engine is in this section ----

class Engine {
 public:
  Engine() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(log_)) {
    sink_->set_pattern("%v");
    tavoru::engine::DatasetAcquirer postal(tavoru::engine::postal_dataset(), {}, {});
    auto lines = postal.read_data(benchsupport::postal_csv_path());
    if (!lines) throw std::runtime_error("cannot read the dataset");
    index_ = tavoru::engine::build_address_index(std::move(*lines));
  }

  // The answer ("1234567", "---" or "***") and the log lines it wrote.
  std::pair<std::string, std::string> address(std::string_view address) {
    log_.str("");
    const auto result = tavoru::engine::AddressLookup(*index_).find(address);
    tavoru::engine::log_address_lookup(logger_, *index_, address, result);
    std::string answer = result.outcome == tavoru::engine::Outcome::not_found ? "---"
                         : result.outcome == tavoru::engine::Outcome::several ? "***"
                                                                              : result.code;
    return {std::move(answer), log_.str()};
  }

 private:
  std::ostringstream log_;
  std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
  tavoru::engine::Logger logger_ = std::make_shared<spdlog::logger>("accuracy", sink_);
  std::shared_ptr<const tavoru::engine::AddressIndex> index_;
};

// ---- End of the adapter ----

// The log text on one line: its lines joined by " | ", tabs as spaces.
std::string one_line(const std::string& log) {
  std::string out;
  for (const char c : log) {
    if (c == '\n') {
      out += " | ";
    } else {
      out += c == '\t' ? ' ' : c;
    }
  }
  if (out.ends_with(" | ")) out.resize(out.size() - 3);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Engine engine;
  return benchsupport::answer_rows(argc, argv, "accuracy_lookup", true, [&](std::string_view line, std::ostream& out) {
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    const auto [answer, log] = engine.address(line.substr(first + 1, second - first - 1));
    out << answer << '\t' << one_line(log) << '\n';
  });
}
