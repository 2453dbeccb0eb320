#pragma once
// The command line of tavoru-cli: every option declared once (options.cpp),
// and the help text made from those declarations.
#include <optional>
#include <string>
#include <vector>

#include "app/enums.h"
#include "app/search/search_options.h"
#include "app/list/table_columns.h"
#include "app/files/text_encoding.h"

namespace tavoru::cli {

// "-" stands for standard input or output.
inline constexpr const char* kStandardStream = "-";

// How a found address is written: as Japan Post publishes it, or as it goes on an envelope.
enum class AddressForm { kPublished, kMailing };

struct Options {
  app::SearchOptions search;
  std::string input = kStandardStream;
  std::string output = kStandardStream;
  app::InputEncoding input_encoding = app::InputEncoding::kDetect;
  std::string sheet;           // a workbook's sheet to search; empty: the first
  bool no_header = false;      // the input's first line is a row like the others
  app::ColumnChoices columns;  // the input's columns the user chose
  bool export_form = false;    // no header, zipcode,address,name
  std::optional<app::FileType> file_type;  // the output's encoding; absent: as the input's
  AddressForm address_form = AddressForm::kPublished;
  bool explain = false;  // the list form gets the deciding step and the candidate codes
  bool quiet = false;
  std::optional<unsigned> threads;  // threads that look rows up; absent: TAVORU_THREADS or one per hardware thread
  std::string data_dir;             // where the datasets are kept; empty: TAVORU_DATA_DIR or the usual folder
  bool offline = false;             // answer from the kept copies without asking the download site
  std::optional<unsigned> max_age_hours;  // absent: TAVORU_MAX_AGE_HOURS, else 0 (always ask)
  bool update = false;  // refresh the kept copies of the datasets and search nothing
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
