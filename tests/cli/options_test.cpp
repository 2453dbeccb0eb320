// The command line of tavoru-cli, parsed in process.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tavoru_version.h"

namespace {

using tavoru::app::FileType;
using tavoru::app::SearchType;
using tavoru::cli::parse_options;

// Checks the defaults, then that one command line using every option sets each field.
TEST(CliOptions, DefaultsAndEveryOption) {
  const auto plain = parse_options({"--to-zipcode"});
  ASSERT_TRUE(plain.options) << plain.error;
  // Equality with a default-built Options shows that --to-zipcode is the default direction and
  // that no other field changes.
  EXPECT_EQ(*plain.options, tavoru::cli::Options{});
  EXPECT_EQ(plain.options->input, "-");
  EXPECT_EQ(plain.options->output, "-");
  EXPECT_TRUE(plain.options->search.insert_hyphen);

  // Values are accepted both as a separate argument ("--input in.csv") and after '='
  // ("--output=out.csv").
  const auto all = parse_options({"--to-address", "--completion", "--no-hyphen", "--input", "in.csv",
                                  "--input-encoding", "cp932", "--no-header", "--zipcode-column", "3",
                                  "--address-column=住所", "--name-column", "1", "--output=out.csv", "--export",
                                  "--encoding", "CP932", "--address-form", "mailing", "--quiet", "--threads", "3"});
  ASSERT_TRUE(all.options) << all.error;
  tavoru::cli::Options expected;
  // The three search values follow the flags given: direction to-address, --completion on, hyphen
  // insertion off because of --no-hyphen.
  expected.search = {SearchType::kToAddress, true, false};
  expected.input = "in.csv";
  expected.input_encoding = tavoru::app::InputEncoding::kCp932;
  expected.no_header = true;
  // The column choices stay text, whether a number ("3") or a header name (住所). The fourth, the
  // address parts, stays empty because --address-columns was not given.
  expected.columns = {"3", "住所", "1", ""};
  expected.output = "out.csv";
  expected.export_form = true;
  // The output encoding "CP932", in upper case, is accepted and selects the Shift JIS CSV type.
  expected.file_type = FileType::kCsvShiftJis;
  expected.address_form = tavoru::cli::AddressForm::kMailing;
  expected.quiet = true;
  expected.threads = 3;
  EXPECT_EQ(*all.options, expected);
}

TEST(CliOptions, CheckSplitAndNormalizeWithAnAddressOverColumns) {
  const struct {
    const char* flag;
    SearchType type;
  } cases[] = {{"--check", SearchType::kCheck}, {"--split", SearchType::kSplit}, {"--normalize", SearchType::kNormalize}};
  for (const auto& c : cases) {
    // The comma list mixes header names and a number, and is kept as one unsplit string.
    const auto parsed = parse_options({c.flag, "--address-columns", "都道府県,2,町名", "--no-hyphen"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->search.direction, c.type) << c.flag;
    EXPECT_EQ(parsed.options->columns.address_parts, "都道府県,2,町名") << c.flag;
    EXPECT_FALSE(parsed.options->search.insert_hyphen) << c.flag;
  }
}

TEST(CliOptions, EncodingsAndStandardStreams) {
  const std::vector<std::pair<std::string, FileType>> encodings = {
      {"utf-8", FileType::kCsvUtf8}, {"utf-8-bom", FileType::kCsvUtf8Bom}, {"cp932", FileType::kCsvShiftJis}};
  for (const auto& [name, type] : encodings) {
    // Any output, not only the export form, takes an encoding.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--export", "--encoding=" + name, "--to-zipcode"},
                                                                  {"--encoding", name, "--to-zipcode"}}) {
      const auto parsed = parse_options(args);
      ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
      EXPECT_EQ(parsed.options->file_type, type) << name;
    }
  }
  // A lone "-" is taken as a value, whereas a following "--quiet" is not (see UsageErrors).
  const auto dashes = parse_options({"--to-zipcode", "--input", "-", "--output", "-"});
  ASSERT_TRUE(dashes.options) << dashes.error;
  EXPECT_EQ(dashes.options->input, "-");
  EXPECT_EQ(dashes.options->output, "-");
}

TEST(CliOptions, HelpAndVersionWinOverEverythingElse) {
  // "--bogus" would be a usage error on its own; help still succeeds when it appears anywhere.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--bogus", "--help"}}) {
    const auto parsed = parse_options(args);
    ASSERT_TRUE(parsed.options) << args.front();
    EXPECT_TRUE(parsed.options->help);
  }
  // The stray "x" would otherwise be an unexpected argument; --version still wins.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"--to-zipcode", "x", "--version"}}) {
    const auto parsed = parse_options(args);
    ASSERT_TRUE(parsed.options) << args.back();
    EXPECT_TRUE(parsed.options->version);
  }
  // The help text must mention every option name, the value words, the environment variable names
  // and the exit status section, so none can be dropped without a failure here.
  for (const char* option : {"--to-zipcode", "--to-address", "--completion", "--no-hyphen", "--input", "--output",
                             "--export", "--encoding", "utf-8-bom", "cp932", "--quiet", "--version", "--help",
                             "--input-encoding", "--no-header", "--zipcode-column", "--address-column",
                             "--name-column", "--address-columns", "--check", "--split", "--normalize", "--address-form", "mailing", "--threads", "TAVORU_THREADS", "郵便番号", "所在地",
                             "TAVORU_DOWNLOAD_BASE_URL", "Exit status:"}) {
    EXPECT_NE(tavoru::cli::help_text().find(option), std::string::npos) << option;
  }
  // The version text is exactly the name, a space, the compiled-in version and a newline.
  EXPECT_EQ(tavoru::cli::version_text(), "tavoru-cli " TAVORU_VERSION "\n");
}

TEST(CliOptions, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Messages name a pair in a fixed order, not in argument order: "--normalize --check" reports
  // "--check and --normalize". A value starting with "--", or an empty "--output=", counts as
  // missing. utf-8-bom is accepted only as an output encoding. --threads rejects 0, 2000, trailing
  // text ("4x") and a number too big for 32 bits with the same message.
  const std::vector<Case> cases = {
      {{}, "choose what to do: --to-zipcode, --to-address, --check, --split or --normalize"},
      {{"--quiet"}, "choose what to do: --to-zipcode, --to-address, --check, --split or --normalize"},
      {{"--to-zipcode", "--to-address"}, "--to-zipcode and --to-address cannot be used together"},
      {{"--normalize", "--check"}, "--check and --normalize cannot be used together"},
      {{"--check", "--export"}, "--export applies only with --to-zipcode or --to-address"},
      {{"--split", "--completion"}, "--completion applies only with --to-zipcode or --to-address"},
      {{"--check", "--explain"}, "--explain applies only with --to-zipcode, in the list form"},
      {{"--to-zipcode", "--to-zipcode"}, "option --to-zipcode is given twice"},
      {{"--to-zipcode", "--input", "a.csv", "--input", "b.csv"}, "option --input is given twice"},
      {{"--to-zipcode", "--bogus"}, "unknown option \"--bogus\""},
      {{"--to-zipcode", "-x"}, "unknown option \"-x\""},
      {{"--to-zipcode", "--input"}, "option --input needs a value"},
      {{"--to-zipcode", "--input", "--quiet"}, "option --input needs a value"},
      {{"--to-zipcode", "--output="}, "option --output needs a value"},
      {{"--to-zipcode", "--quiet=yes"}, "option --quiet takes no value"},
      {{"--to-zipcode", "in.csv"}, "unexpected argument \"in.csv\" (files are given with --input and --output)"},
      {{"--to-zipcode", "--input-encoding", "latin1"}, "unknown input encoding \"latin1\" (utf-8 or cp932)"},
      {{"--to-zipcode", "--input-encoding", "utf-8-bom"}, "unknown input encoding \"utf-8-bom\" (utf-8 or cp932)"},
      {{"--to-address", "--address-form", "envelope"}, "unknown address form \"envelope\" (published or mailing)"},
      {{"--to-zipcode", "--address-form", "mailing"}, "--address-form applies only with --to-address"},
      {{"--to-zipcode", "--address-column"}, "option --address-column needs a value"},
      {{"--to-zipcode", "--threads", "0"}, "--threads takes a number from 1 to 1024, not \"0\""},
      {{"--to-zipcode", "--threads", "two"}, "--threads takes a number from 1 to 1024, not \"two\""},
      {{"--to-zipcode", "--threads", "2000"}, "--threads takes a number from 1 to 1024, not \"2000\""},
      {{"--to-zipcode", "--threads", "4x"}, "--threads takes a number from 1 to 1024, not \"4x\""},
      {{"--to-zipcode", "--threads", "99999999999"}, "--threads takes a number from 1 to 1024, not \"99999999999\""},
      {{"--to-zipcode", "--export", "--encoding", "latin1"}, "unknown encoding \"latin1\" (utf-8, utf-8-bom or cp932)"},
  };
  // Every failure must leave options empty and produce exactly the expected error text.
  for (const auto& c : cases) {
    const auto parsed = parse_options(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(CliOptions, DatasetFolderOfflineMaxAgeAndUpdate) {
  const auto search = parse_options({"--to-zipcode", "--data-dir", "/srv/tavoru", "--offline", "--max-age=12"});
  ASSERT_TRUE(search.options) << search.error;
  EXPECT_EQ(search.options->data_dir, "/srv/tavoru");
  EXPECT_TRUE(search.options->offline);
  // max_age_hours is optional: an explicit 0 is a valid value, distinct from the nullopt given
  // when --max-age is absent.
  EXPECT_EQ(search.options->max_age_hours, 12u);
  EXPECT_FALSE(search.options->update);
  EXPECT_EQ(parse_options({"--to-zipcode", "--max-age", "0"}).options->max_age_hours, 0u);
  EXPECT_EQ(parse_options({"--to-zipcode"}).options->max_age_hours, std::nullopt);

  // A refresh needs no direction, and takes only what says where and how the datasets are fetched.
  const auto update = parse_options({"--update", "--data-dir", "shared", "--max-age", "6", "--quiet"});
  ASSERT_TRUE(update.options) << update.error;
  EXPECT_TRUE(update.options->update);
  EXPECT_EQ(update.options->data_dir, "shared");
  EXPECT_EQ(update.options->max_age_hours, 6u);
  EXPECT_TRUE(update.options->quiet);
  // The version reads the dates of the kept copies from the folder given.
  EXPECT_EQ(parse_options({"--version", "--data-dir", "shared"}).options->data_dir, "shared");
  // The folder is kept even though --bogus comes before --version: the value is still parsed when
  // --version wins.
  EXPECT_EQ(parse_options({"--data-dir=shared", "--bogus", "--version"}).options->data_dir, "shared");

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // --max-age accepts whole hours from 0 to 87600. With --update a bad --max-age reports the
  // number error, not "cannot be used with --update", because that option is allowed there.
  // --offline alone still needs a direction.
  const std::vector<Case> cases = {
      {{"--to-zipcode", "--max-age", "-1"}, "--max-age takes a number of hours from 0 to 87600, not \"-1\""},
      {{"--to-zipcode", "--max-age", "1.5"}, "--max-age takes a number of hours from 0 to 87600, not \"1.5\""},
      {{"--to-zipcode", "--max-age", "87601"}, "--max-age takes a number of hours from 0 to 87600, not \"87601\""},
      {{"--to-zipcode", "--max-age"}, "option --max-age needs a value"},
      {{"--to-zipcode", "--data-dir="}, "option --data-dir needs a value"},
      {{"--to-zipcode", "--offline=yes"}, "option --offline takes no value"},
      {{"--update", "--to-zipcode"}, "option --to-zipcode cannot be used with --update"},
      {{"--update", "--input", "in.csv"}, "option --input cannot be used with --update"},
      {{"--update", "--offline"}, "option --offline cannot be used with --update"},
      {{"--update", "--max-age", "x"}, "--max-age takes a number of hours from 0 to 87600, not \"x\""},
      {{"--update", "--bogus"}, "unknown option \"--bogus\""},
      {{"--offline"}, "choose what to do: --to-zipcode, --to-address, --check, --split or --normalize"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_options(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

// The README's table of options lists the options --help lists, in the same order.
TEST(CliOptions, TheReadmeTableIsTheHelpText) {
  // README.md is found two folders above the test data folder.
  const std::string readme =
      testsupport::read_file(std::filesystem::path(TAVORU_TEST_DATA_DIR) / ".." / ".." / "README.md");
  std::vector<std::string> readme_options;
  std::istringstream readme_lines(readme);
  for (std::string line; std::getline(readme_lines, line);) {
    // Only table rows whose first cell begins with a backquoted dash are option rows.
    if (!line.starts_with("| `-")) continue;
    // "`-h`, `--help`" becomes "-h,--help" as --help writes it; "`--input FILE`" becomes "--input".
    std::string names = line.substr(2, line.find(" | ") - 2);
    std::erase(names, '`');
    // Only the first ", " is shortened, which is enough for rows naming two spellings.
    if (const auto comma = names.find(", "); comma != std::string::npos) names.erase(comma + 1, 1);
    readme_options.push_back(names.substr(0, names.find(' ')));
  }
  std::vector<std::string> help_options;
  std::istringstream help_lines(tavoru::cli::help_text());
  for (std::string line; std::getline(help_lines, line);) {
    // Option lines in the help begin with two spaces and a dash. The name runs from column 2 up to
    // the next space, so "  --input FILE" gives "--input".
    if (!line.starts_with("  -")) continue;
    help_options.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // Without this check, an empty help list would let an empty README list compare equal.
  EXPECT_FALSE(help_options.empty());
  // Both the names and their order must match.
  EXPECT_EQ(readme_options, help_options);
}

}  // namespace
