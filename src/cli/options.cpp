#include "cli/options.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace tavoru::cli {

namespace {

struct EncodingName {
  std::string_view name;
  app::FileType file_type;
};
constexpr std::array<EncodingName, 3> kEncodings = {{{"utf-8", app::FileType::kCsvUtf8},
                                                      {"utf-8-bom", app::FileType::kCsvUtf8Bom},
                                                      {"cp932", app::FileType::kCsvShiftJis}}};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

bool is_value_option(std::string_view name) { return name == "--input" || name == "--output" || name == "--encoding"; }

bool is_flag(std::string_view name) {
  static const std::set<std::string_view> flags = {"--to-zipcode", "--to-address", "--completion", "--no-hyphen",
                                                   "--export",     "--quiet"};
  return flags.count(name) > 0;
}

ParsedOptions failure(std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; }

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
  Options options;
  std::set<std::string> seen;
  bool direction_given = false;
  bool encoding_given = false;
  // Asking for help is never a usage error.
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    options.help = true;
    return ParsedOptions{options, ""};
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--name=value" and "--name value" are the same.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (!arg.starts_with("-") || arg == kStandardStream) {
      return failure("unexpected argument \"" + arg + "\" (files are given with --input and --output)");
    }
    if (!is_flag(name) && !is_value_option(name)) return failure("unknown option \"" + name + "\"");
    if (!seen.insert(name).second) return failure("option " + name + " is given twice");

    if (is_flag(name)) {
      if (equals != std::string::npos) return failure("option " + name + " takes no value");
      if (name == "--to-zipcode" || name == "--to-address") {
        if (direction_given) return failure("--to-zipcode and --to-address cannot be used together");
        direction_given = true;
        options.search_type = name == "--to-zipcode" ? app::SearchType::kToZipcode : app::SearchType::kToAddress;
      } else if (name == "--completion") {
        options.completion = true;
      } else if (name == "--no-hyphen") {
        options.hyphen = false;
      } else if (name == "--export") {
        options.export_form = true;
      } else if (name == "--quiet") {
        options.quiet = true;
      }
      continue;
    }

    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      value = args[++i];
    }
    if (value.empty()) return failure("option " + name + " needs a value");
    if (name == "--input") {
      options.input = value;
    } else if (name == "--output") {
      options.output = value;
    } else {
      const auto found = std::find_if(kEncodings.begin(), kEncodings.end(),
                                      [&](const EncodingName& e) { return e.name == lower(value); });
      if (found == kEncodings.end()) {
        return failure("unknown encoding \"" + value + "\" (utf-8, utf-8-bom or cp932)");
      }
      options.file_type = found->file_type;
      encoding_given = true;
    }
  }
  if (!direction_given) return failure("choose a direction: --to-zipcode or --to-address");
  if (encoding_given && !options.export_form) return failure("--encoding applies only with --export");
  return ParsedOptions{options, ""};
}

std::string help_text() {
  return R"(Usage: tavoru-cli (--to-zipcode | --to-address) [--completion] [--no-hyphen]
                  [--input FILE] [--output FILE] [--export [--encoding ENC]] [--quiet]

Fills in postal codes for addresses and office names, or addresses and office
names for postal codes, from Japan Post's address and business-office datasets,
with the same search as the TAVORU desktop application.

Direction (exactly one):
  --to-zipcode       fill `zipcode` from `address` and `name`
  --to-address       fill `address` and `name` from `zipcode`

Options:
  --completion       look up only the rows without a result: with
                     --to-zipcode, a zipcode that is not 7 digits (empty,
                     "---", "***"); with --to-address, an empty address or
                     name, or one of digits, Latin letters and symbols only
                     (such as "---")
  --no-hyphen        write postal codes as 1000001 instead of 100-0001
  --input FILE       the list to search; "-" or no --input reads standard input
  --output FILE      where the result goes; "-" or no --output writes standard
                     output. A file is replaced only once it is written whole.
  --export           write the export form instead of the list form
  --encoding ENC     the export's encoding: utf-8 (default), utf-8-bom, or
                     cp932 (Shift JIS)
  --quiet            print no progress
  -h, --help         print this text

Input: UTF-8 CSV (a BOM is allowed) whose header line names any of the columns
row, zipcode, address, name. Without `row` the rows are numbered from 1.
--to-zipcode needs an `address` or `name` column, --to-address a `zipcode` column.

Output, list form: UTF-8 CSV with a header line, `row` first, then zipcode,
address and name, leaving out a column that holds no text at all.
Output, export form: zipcode,address,name without a header line and without
`row`. Results are a postal code, "---" (not found) or "***" (several codes).

Progress goes to standard error: one live line on a terminal, otherwise one
line per stage. Ctrl-C stops after the current row and writes the rows done
so far; a second Ctrl-C ends the program at once.

The search works in the current folder, like the desktop application: the
datasets are kept in __data/ (the last good copy is used when a download
fails) and the log in logs/TAVORU.log. Every 10,000 rows the list so far is
saved to __data/_temporary_.csv (after a crash, search it again with
--completion); a working file the desktop application left there is put back
when the search ends. The datasets are downloaded from
https://www.post.japanpost.jp, or from the base address in the environment
variable TAVORU_DOWNLOAD_BASE_URL (https://, http:// or file://).

Exit status:
  0    the search ran (results may hold "---" and "***")
  1    a dataset could neither be downloaded nor read from an earlier copy
  2    usage error, or input that cannot be read or lacks the needed columns
  3    the search ran but the output could not be written
  130  stopped by Ctrl-C (143 by SIGTERM); the rows done so far were written

Examples:
  tavoru-cli --to-zipcode --input addresses.csv --output result.csv
  tavoru-cli --to-address --export --encoding cp932 < codes.csv > result.csv
  tavoru-cli --to-zipcode --completion --input result.csv --output result.csv
)";
}

}  // namespace tavoru::cli
