#pragma once
// The command line of tavoru-cli: every option declared once (options.cpp),
// and the help text made from those declarations.
#include <optional>
#include <string>
#include <vector>

#include "app/enums.h"
#include "app/search_options.h"

namespace tavoru::cli {

// "-" stands for standard input or output.
inline constexpr const char* kStandardStream = "-";

struct Options {
  app::SearchOptions search;
  std::string input = kStandardStream;
  std::string output = kStandardStream;
  bool export_form = false;  // no header, zipcode,address,name, in file_type's encoding
  app::FileType file_type = app::FileType::kCsvUtf8;
  bool quiet = false;
  bool help = false;     // print the help text and do nothing else
  bool version = false;  // print the program version and do nothing else
  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  std::optional<Options> options;  // absent on a usage error
  std::string error;               // one line, without the program name
};

// args: the arguments after the program name.
ParsedOptions parse_options(const std::vector<std::string>& args);

std::string help_text();

// "tavoru-cli " and the program version.
std::string version_text();

}  // namespace tavoru::cli
