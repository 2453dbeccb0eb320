/*
 * Turns the command line into Options. declare binds each option to a field of Values and builds
 * the CLI11 parser, whose help text is kUsage, kDescription, the option list and kFooter.
 * parse_options first scans for --help and --version, then rejects flags given a value, parses the
 * reversed arguments and runs check for leftovers, repeats, missing values and the task count.
 * Only then are the string values turned into numbers, encodings and address forms, and the
 * combinations the parser cannot express are refused. Each error comes back as a ParsedOptions
 * without options and with one message line.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>

#include "app/search/ordered_work.h"
#include "tavoru_version.h"

namespace tavoru::cli {

namespace {

// Used both as the CLI11 application name and at the start of version_text.
constexpr const char* kProgram = "tavoru-cli";

// Ten years: a longer wait is no setting anyone means.
constexpr unsigned kMaxAgeHours = 87600;

struct EncodingName {
  std::string_view name;
  app::FileType file_type;
};
// The names --encoding accepts, matched in any case by find_name.
constexpr std::array<EncodingName, 3> kEncodings = {{{"utf-8", app::FileType::kCsvUtf8},
                                                     {"utf-8-bom", app::FileType::kCsvUtf8Bom},
                                                     {"cp932", app::FileType::kCsvShiftJis}}};

struct AddressFormName {
  std::string_view name;
  AddressForm form;
};
// The names --address-form accepts, matched in any case.
constexpr std::array<AddressFormName, 2> kAddressForms = {
    {{"published", AddressForm::kPublished}, {"mailing", AddressForm::kMailing}}};

struct InputEncodingName {
  std::string_view name;
  app::InputEncoding encoding;
};
// The names --input-encoding accepts: two, where the output also has utf-8-bom.
constexpr std::array<InputEncodingName, 2> kInputEncodings = {
    {{"utf-8", app::InputEncoding::kUtf8}, {"cp932", app::InputEncoding::kCp932}}};

// Passed to the CLI::App constructor and also printed by HelpFormatter::make_usage right after
// kUsage.
constexpr const char* kDescription =
    "Fills in postal codes for addresses and office names, or addresses and office\n"
    "names for postal codes, from Japan Post's address and business-office datasets,\n"
    "with the same search as the TAVORU desktop application.\n";

// How the options combine, which the list of options below it cannot say.
constexpr const char* kUsage =
    "Usage: tavoru-cli (--to-zipcode | --to-address | --check | --split | --normalize)\n"
    "                  [--completion] [--no-hyphen]\n"
    "                  [--input FILE] [--input-encoding ENC] [--sheet NAME] [--no-header]\n"
    "                  [--zipcode-column COL] [--address-column COL] [--name-column COL]\n"
    "                  [--address-columns COL,COL,...]\n"
    "                  [--output FILE] [--export] [--encoding ENC]\n"
    "                  [--address-form FORM] [--explain] [--quiet] [--threads N]\n"
    "                  [--data-dir DIR] [--offline] [--max-age HOURS]\n"
    "       tavoru-cli --update [--data-dir DIR] [--max-age HOURS] [--quiet]\n";

// The help text: usage and description first, then the declared options.
class HelpFormatter : public CLI::Formatter {
 public:
  // Empty, because make_usage already prints the description; returning it here as well would
  // print it twice.
  std::string make_description(const CLI::App*) const override { return {}; }
  // The generated usage line is ignored, and kUsage is printed in its place.
  std::string make_usage(const CLI::App*, std::string) const override {
    return std::string(kUsage) + "\n" + kDescription;
  }
};

// A raw string: printed after the option list exactly as written, line breaks included.
constexpr const char* kFooter = R"(
Input: CSV in UTF-8 (with or without BOM) or Shift JIS (code page 932): a
file that has a BOM or is valid UTF-8 is read as UTF-8, any other as code page
932. An Excel workbook (.xlsx) is read too: its first sheet, or --sheet NAME,
the first row the header; it is written back as a workbook with its other
sheets (values only, without formatting), or as CSV (UTF-8 with BOM) when
--output names a .csv file or standard output. A header line naming only the columns row, zipcode, address, name is the
address list's own form; without `row` the rows are numbered from 1.
Any other file is searched in place: every column stays where and as it was
and the result column is filled, or added at the right end (郵便番号, 住所,
事業所名 when the headers are Japanese; zipcode, address, name otherwise).
Its columns are found by header (zipcode, 郵便番号, 〒; address, 住所, 所在地;
name, 事業所名, 会社名, 名称) or chosen with the --*-column options. Without
an address column, an address spread over columns headed 都道府県, 市区町村,
町名, 番地, 建物 (or chosen with --address-columns) is joined for the search.
--to-zipcode, --split and --normalize need an address (or name) column,
--to-address a zipcode column, --check both.

--check, --split and --normalize add their columns after the file's own (or
after row, zipcode, address and name). --check writes 判定 (一致, 不一致,
候補複数, 住所不明, 番号なし, 事業所の番号), 正しい郵便番号 (the code that fits, or
the candidates) and 備考 (1桁違い, 隣り合う2桁の入れ替え, ...); its last status
line counts each verdict.

Output, list form: CSV with a header line, `row` first, then zipcode, address
and name, leaving out a column that holds no text at all.
Output, export form: zipcode,address,name without a header line and without
`row`. Results are a postal code, "---" (not found) or "***" (several codes).
The output is in the input's encoding (UTF-8 without BOM for the list and
export forms of a UTF-8 file) unless --encoding says otherwise.

Progress goes to standard error: one live line on a terminal, otherwise one
line per stage. Ctrl-C stops after the current row and writes the rows done
so far; a second Ctrl-C ends the program at once.

Folders, chosen as the desktop application chooses them: a current folder
that holds __data/ keeps the datasets and the working file there (the last
good copy is used when a download fails) and the log in logs/TAVORU.log.
Anywhere else the datasets are kept in $XDG_CACHE_HOME/tavoru (~/.cache/tavoru), the log in
$XDG_STATE_HOME/tavoru (~/.local/state/tavoru) and the working file in
$XDG_DATA_HOME/tavoru (~/.local/share/tavoru). --data-dir or TAVORU_DATA_DIR
chooses the datasets' folder. Every 10,000 rows the list so far is saved to
the run's own _checkpoint_<process number>_.csv in the working folder, removed
when the search ends (after a crash, search it again with --completion); the
desktop application's working file _temporary_.csv is never touched.
The datasets are downloaded from
https://www.post.japanpost.jp, or from the base address in the environment
variable TAVORU_DOWNLOAD_BASE_URL (https://, http:// or file://).

Exit status:
  0    the search ran (results may hold "---" and "***")
  1    a dataset could neither be downloaded nor read from a sound earlier copy
       (--offline: there is no kept copy; --update: it could not be fetched)
  2    usage error, or input that cannot be read or lacks the needed columns
  3    the search ran but the output could not be written; the result is kept in the working folder
  130  stopped by Ctrl-C (143 by SIGTERM); the rows done so far were written

Examples:
  tavoru-cli --to-zipcode --input addresses.csv --output result.csv
  tavoru-cli --to-address --export --encoding cp932 < codes.csv > result.csv
  tavoru-cli --to-zipcode --completion --input result.csv --output result.csv
  tavoru-cli --to-zipcode --input 顧客.csv --address-column 所在地 --output 顧客.csv
  tavoru-cli --to-address --address-form mailing --no-header --zipcode-column 2 < codes.csv
  tavoru-cli --check --input list.csv --output checked.csv
  tavoru-cli --split --input list.csv --address-columns 都道府県,市区町村,町名,番地
  tavoru-cli --update --data-dir /var/cache/tavoru
)";

// Lowers ASCII A–Z only; every other byte, including each byte of a UTF-8 character, passes
// unchanged, so "UTF-8" becomes "utf-8". The cast to unsigned char keeps bytes above 127 from
// being negative.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// The entry of table whose name is text, in any case; null when none is.
template <typename Table>
const typename Table::value_type* find_name(const Table& table, const std::string& text) {
  // The table names are lowercase, so comparing them with the lowered text matches in any case:
  // "CP932" finds the cp932 entry. The pointer returned points into a constexpr table and stays
  // valid.
  const auto found = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.name == lower(text); });
  return found == table.end() ? nullptr : &*found;
}

// The values the declarations write into, before they become Options.
struct Values {
  bool to_zipcode = false;
  bool to_address = false;
  bool check = false;
  bool split = false;
  bool normalize = false;
  bool completion = false;
  bool no_hyphen = false;
  std::string input;
  std::string input_encoding;
  std::string sheet;
  bool no_header = false;
  app::ColumnChoices columns;
  std::string output;
  bool export_form = false;
  std::string encoding;
  std::string address_form;
  bool explain = false;
  bool quiet = false;
  std::string threads;
  std::string data_dir;
  bool offline = false;
  std::string max_age;
  bool update = false;
  bool help = false;
  bool version = false;
};

// Every option of the program, once: the parser and the help text come from here.
std::unique_ptr<CLI::App> declare(Values& v) {
  // One parser object per call; help_text and parse_options each declare their own.
  auto app = std::make_unique<CLI::App>(kDescription, kProgram);
  // With no arguments this removes CLI11's own help flag; -h and --help are declared below as an
  // ordinary flag so that parse_options can decide what help means.
  app->set_help_flag();
  // Unknown arguments are kept instead of thrown; check reads them through remaining().
  app->allow_extras();  // what is left over gets this program's own message
  app->footer(kFooter);
  app->formatter(std::make_shared<HelpFormatter>());
  // The width of the option-name column in the help text.
  app->get_formatter()->column_width(21);
  const auto flag = [&](const char* name, bool& value, const char* text, const char* group) {
    app->add_flag(name, value, text)->group(group);
  };
  const auto value = [&](const char* name, std::string& target, const char* type, const char* text) {
    // expected(0, 1) lets an option appear without a value during parsing; check then reports it
    // as "needs a value".
    app->add_option(name, target, text)
        ->type_name(type)
        ->expected(0, 1)  // a missing value gets this program's own message
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->group("Options");
  };
  // The parser allows any number of these flags; check enforces exactly one.
  constexpr const char* kTasks = "What to do (exactly one)";
  flag("--to-zipcode", v.to_zipcode, "fill `zipcode` from `address` and `name`", kTasks);
  flag("--to-address", v.to_address, "fill `address` and `name` from `zipcode`", kTasks);
  flag("--check", v.check,
       "check each `zipcode` against its `address` and `name`: the\n"
       "columns 判定 (一致, 不一致, 候補複数, 住所不明, 番号なし,\n"
       "事業所の番号), 正しい郵便番号 and 備考",
       kTasks);
  flag("--split", v.split,
       "split each `address` into the columns 都道府県, 市区町村,\n"
       "町域, 番地等 and 建物",
       kTasks);
  flag("--normalize", v.normalize,
       "write each `address` in the dataset's spelling with\n"
       "normalised digits and dashes, in the column 正規化住所",
       kTasks);
  // Accepted with any task by the parser; parse_options allows it only with the tasks that add no
  // columns.
  flag("--completion", v.completion,
       "look up only the rows without a result: with\n"
       "--to-zipcode, a zipcode that is not 7 digits (empty,\n"
       "\"---\", \"***\"); with --to-address, an empty address or\n"
       "name, or one of digits, Latin letters and symbols only\n"
       "(such as \"---\")",
       "Options");
  flag("--no-hyphen", v.no_hyphen, "write postal codes as 1000001 instead of 100-0001", "Options");
  value("--input", v.input, "FILE", "the list to search; \"-\" or no --input reads standard input");
  value("--input-encoding", v.input_encoding, "ENC",
        "read the input as utf-8 or cp932 (Shift JIS) instead of\n"
        "telling them apart");
  value("--sheet", v.sheet, "NAME", "the sheet of an .xlsx workbook to search; by default the\nfirst");
  flag("--no-header", v.no_header,
       "the input has no header line; choose its columns by\n"
       "number",
       "Options");
  value("--zipcode-column", v.columns.zipcode, "COL", "the postal code column: its header text or 1-based number");
  value("--address-column", v.columns.address, "COL", "the address column: its header text or 1-based number");
  value("--name-column", v.columns.name, "COL", "the office name column: its header text or 1-based number");
  value("--address-columns", v.columns.address_parts, "COL,COL,...",
        "an address spread over columns (都道府県, 市区町村, 町名,\n"
        "番地, 建物): their header texts or 1-based numbers, joined\n"
        "in this order for the search");
  value("--output", v.output, "FILE",
        "where the result goes; \"-\" or no --output writes standard\n"
        "output. A file is replaced only once it is written whole.");
  flag("--export", v.export_form, "write the export form instead of the list form", "Options");
  value("--encoding", v.encoding, "ENC",
        "the output's encoding: utf-8, utf-8-bom, or cp932 (Shift\n"
        "JIS); by default the input's");
  value("--address-form", v.address_form, "FORM",
        "with --to-address, the addresses found: published\n"
        "(default, as Japan Post publishes them, remarks included)\n"
        "or mailing (as written on an envelope)");
  // Allowed only with --to-zipcode in the list form; parse_options checks this after parsing.
  flag("--explain", v.explain,
       "with --to-zipcode, the list form gets two columns: step\n"
       "(what decided the code, e.g. 町域一致, 番地範囲, 建物の階,\n"
       "京都の通り名, 事業所名) and candidates (the codes of \"***\")",
       "Options");
  flag("--quiet", v.quiet, "print no progress", "Options");
  value("--threads", v.threads, "N",
        "look rows up on N threads (1 to 1024); by default\n"
        "TAVORU_THREADS, else one per hardware thread");
  value("--data-dir", v.data_dir, "DIR",
        "keep the datasets in DIR instead of the usual folder;\n"
        "by default TAVORU_DATA_DIR");
  flag("--offline", v.offline,
       "ask no download site: answer from the kept copies (exit\n"
       "status 1 when there is none)",
       "Options");
  value("--max-age", v.max_age, "HOURS",
        "use the kept copies without asking the site when they\n"
        "were checked less than HOURS ago; by default\n"
        "TAVORU_MAX_AGE_HOURS, else 0 (always ask)");
  flag("--update", v.update,
       "fetch the datasets when they changed, search nothing, and\n"
       "print the date of each kept copy",
       "Options");
  // Detected by the scan at the top of parse_options before any parsing; declared here so that it
  // appears in the help text.
  flag("-h,--help", v.help, "print this text", "Options");
  flag("--version", v.version, "print the program version", "Options");
  return app;
}

// The whole number text says, when it lies from low to high.
std::optional<unsigned> whole_number(const std::string& text, unsigned low, unsigned high) {
  unsigned number = 0;
  const char* end = text.data() + text.size();
  // from_chars on an unsigned value takes neither a sign, a leading space nor a leading '+', and
  // sets result_out_of_range on overflow.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // stop != end refuses trailing text: "24" gives 24, "24h" stops at 'h' and gives nullopt, and ""
  // fails with invalid_argument. "0" passes for --max-age (low 0) but not for --threads (low 1).
  if (error != std::errc() || stop != end || number < low || number > high) return std::nullopt;
  return number;
}

// No Options, only the one-line message.
ParsedOptions failure(std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; }

// A flag given a value ("--quiet=yes"), which the parser would read as true or false.
std::string check_flag_values(const CLI::App& app, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // The text before the first '=': "--quiet=yes" gives "--quiet". An argument without '=' equals
    // its own name and is never refused here.
    const std::string name = arg.substr(0, arg.find('='));
    const CLI::Option* option = app.get_option_no_throw(name);
    // A value option was declared expected(0, 1), so a maximum of 0 marks a flag. Positional words
    // are not options, so they give null and are passed over.
    const bool is_flag = option != nullptr && option->get_expected_max() == 0;
    if (is_flag && name != arg) return "option " + name + " takes no value";
  }
  return {};
}

// The usage errors the declarations leave to this program, in the order they are checked.
std::string check(const CLI::App& app, const Values& v) {
  // Only the first leftover is reported.
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
    const std::string& extra = extras.front();
    // A leftover starting with '-', other than kStandardStream, is an unknown option, named
    // without its value: "--colour=red" is reported as "--colour".
    if (extra.starts_with("-") && extra != kStandardStream) {
      return "unknown option \"" + extra.substr(0, extra.find('=')) + "\"";
    }
    return "unexpected argument \"" + extra + "\" (files are given with --input and --output)";
  }
  for (const CLI::Option* option : app.get_options()) {
    // TakeLast would accept a repeat, but any option counted twice is refused here.
    if (option->count() > 1) return "option " + option->get_name() + " is given twice";
    if (option->count() == 1 && option->get_expected_max() != 0) {
      const auto& results = option->results();
      // A value option given once with no value, or with an empty one as in "--input=", is
      // reported here.
      if (results.empty() || results.front().empty()) return "option " + option->get_name() + " needs a value";
    }
  }
  if (v.update) {
    // A refresh takes only what says where and how the datasets are fetched.
    for (const CLI::Option* option : app.get_options()) {
      const std::string name = option->get_name();
      // Only these four options may appear with --update; the first other one counted is named.
      if (option->count() > 0 && name != "--update" && name != "--data-dir" && name != "--max-age" && name != "--quiet") {
        return "option " + name + " cannot be used with --update";
      }
    }
    // The task flags are not checked for --update; a task given with it has already been refused
    // above.
    return {};
  }
  // The fixed order of this list decides which two names an error shows: "--check --to-zipcode"
  // reports "--to-zipcode and --check".
  const std::array<std::pair<const char*, bool>, 5> tasks = {{{"--to-zipcode", v.to_zipcode},
                                                              {"--to-address", v.to_address},
                                                              {"--check", v.check},
                                                              {"--split", v.split},
                                                              {"--normalize", v.normalize}}};
  std::vector<std::string> given;
  for (const auto& [name, set] : tasks) {
    if (set) given.emplace_back(name);
  }
  if (given.size() > 1) return given[0] + " and " + given[1] + " cannot be used together";
  if (given.empty()) return "choose what to do: --to-zipcode, --to-address, --check, --split or --normalize";
  return {};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
  Options options;
  // Asking for help or the version is never a usage error.
  for (const std::string& arg : args) {
    // Only the exact words count, so "--help=x" is not help here. Because this runs before any
    // parsing, help or the version is given even beside bad options.
    if (arg == "--help" || arg == "-h") options.help = true;
    if (arg == "--version") options.version = true;
  }
  Values v;
  const auto app = declare(v);
  if (options.version) {
    // The version names the dates of the kept copies: those of --data-dir when it is given.
    try {
      // Parsed only so that --data-dir can be read; a parse error from any other argument is
      // ignored.
      app->parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError&) {
    }
    if (app->count("--data-dir") > 0) options.data_dir = v.data_dir;
  }
  // Both flags can be set together; the caller chooses which text to print.
  if (options.help || options.version) return ParsedOptions{options, ""};

  // Runs before parse, because the parser would accept "--quiet=yes" as a flag value.
  if (std::string error = check_flag_values(*app, args); !error.empty()) return failure(std::move(error));
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the arguments last first
  try {
    app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    // The message is CLI11's own, for errors the declarations leave to the parser.
    return failure(e.what());
  }
  if (std::string error = check(*app, v); !error.empty()) return failure(std::move(error));

  // check has left exactly one task set, so the final branch is reached only for --normalize.
  options.search.direction = v.to_zipcode  ? app::SearchType::kToZipcode
                             : v.to_address ? app::SearchType::kToAddress
                             : v.check      ? app::SearchType::kCheck
                             : v.split      ? app::SearchType::kSplit
                                            : app::SearchType::kNormalize;
  options.search.completion = v.completion;
  options.search.insert_hyphen = !v.no_hyphen;
  // Input and output keep their Options defaults unless the options were given; an empty value was
  // already refused by check.
  if (app->count("--input") > 0) options.input = v.input;
  if (app->count("--output") > 0) options.output = v.output;
  options.no_header = v.no_header;
  options.sheet = v.sheet;
  options.columns = v.columns;
  options.export_form = v.export_form;
  options.quiet = v.quiet;
  options.update = v.update;
  options.offline = v.offline;
  if (app->count("--data-dir") > 0) options.data_dir = v.data_dir;
  if (app->count("--max-age") > 0) {
    // From 0 to kMaxAgeHours (87,600); "0" is accepted and means always ask the site.
    const auto hours = whole_number(v.max_age, 0, kMaxAgeHours);
    if (!hours) {
      return failure("--max-age takes a number of hours from 0 to " + std::to_string(kMaxAgeHours) + ", not \"" +
                     v.max_age + "\"");
    }
    options.max_age_hours = *hours;
  }
  // --update returns before the search options are read; check has already refused any of them
  // given with --update.
  if (options.update) return ParsedOptions{options, ""};
  if (app->count("--threads") > 0) {
    // The upper bound is app::kMaxThreads, and the message quotes it from the same constant.
    const auto threads = whole_number(v.threads, 1, app::kMaxThreads);
    if (!threads) {
      return failure("--threads takes a number from 1 to " + std::to_string(app::kMaxThreads) + ", not \"" + v.threads + "\"");
    }
    options.threads = *threads;
  }
  if (app->count("--input-encoding") > 0) {
    // Case-insensitive: "CP932" and "cp932" both select code page 932.
    const auto found = find_name(kInputEncodings, v.input_encoding);
    if (!found) return failure("unknown input encoding \"" + v.input_encoding + "\" (utf-8 or cp932)");
    options.input_encoding = found->encoding;
  }
  if (app->count("--encoding") > 0) {
    const auto found = find_name(kEncodings, v.encoding);
    if (!found) return failure("unknown encoding \"" + v.encoding + "\" (utf-8, utf-8-bom or cp932)");
    options.file_type = found->file_type;
  }
  if (app->count("--address-form") > 0) {
    // The name is checked before the direction: "--address-form x" reports an unknown form even
    // without --to-address.
    const auto found = find_name(kAddressForms, v.address_form);
    if (!found) return failure("unknown address form \"" + v.address_form + "\" (published or mailing)");
    if (options.search.direction != app::SearchType::kToAddress) {
      return failure("--address-form applies only with --to-address");
    }
    options.address_form = found->form;
  }
  const bool adds_columns = !app::added_columns(options.search.direction).empty();
  // The tasks whose added_columns list is not empty allow neither form; when both are given,
  // --export is the one named.
  if (adds_columns && (options.export_form || options.search.completion)) {
    return failure(std::string(options.export_form ? "--export" : "--completion") +
                   " applies only with --to-zipcode or --to-address");
  }
  // Refused with any other task, and with --to-zipcode in the export form.
  if (v.explain && (options.search.direction != app::SearchType::kToZipcode || options.export_form)) {
    return failure("--explain applies only with --to-zipcode, in the list form");
  }
  options.explain = v.explain;
  return ParsedOptions{options, ""};
}

// Declares a fresh parser so the text matches what parsing builds; the values it fills are
// discarded.
std::string help_text() {
  Values v;
  return declare(v)->help();
}

// The program name, a space, TAVORU_VERSION and a newline.
std::string version_text() { return std::string(kProgram) + " " + TAVORU_VERSION + "\n"; }

}  // namespace tavoru::cli
