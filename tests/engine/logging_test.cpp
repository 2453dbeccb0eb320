/*
 * Fixes the exact text of the logging helpers: timespan_to_string across its hour, decimal and
 * pattern choices, with_thousands digit grouping, and the word failure_kind_name gives each
 * FailureKind.
 */
#include "tavoru_engine/logging.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct TimespanCase {
  double span;
  bool include_hour;
  int decimal_places;
  // Selects the separators: 0 writes colons, 1 writes degree, minute and second signs, and 2
  // writes the letters h, m and s, as the cases below show.
  int pattern;
  const char* expected;
};

TEST(TimespanToString, FormsAndExamples) {
  // 3725.4567 s is 1 h 2 min 5.4567 s, and the fraction is cut to the asked places, giving 456 or
  // 4. Without the hour field the minutes run on to 62. Fields have at least two digits but grow
  // past them, as 100 hours and 100 minutes show.
  const TimespanCase cases[] = {
      {3725.4567, true, 3, 0, "01:02:05.456"},
      {3725.4567, true, 3, 2, "01h02m05s456"},
      {3725.4567, true, 3, 1, "01\xC2\xB0" "02'05\"456"},
      {3725.4567, true, 0, 0, "01:02:05"},
      {3725.4567, true, 0, 2, "01h02m05s"},
      {3725.4567, true, 0, 1, "01\xC2\xB0" "02'05\""},
      {3725.4567, false, 3, 0, "62:05.456"},
      {3725.4567, false, 0, 0, "62:05"},
      {3725.4567, false, 0, 2, "62m05s"},
      {3725.4567, true, 1, 0, "01:02:05.4"},
      {1.456, true, 3, 0, "00:00:01.455"},  // truncated after the double multiplication
      {360000.5, true, 3, 0, "100:00:00.500"},
      {59.9999, true, 0, 0, "00:00:59"},    // never rounded up
      {6000.0, false, 0, 0, "100:00"},
      {0.0, true, 3, 0, "00:00:00.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::engine::timespan_to_string(c.span, c.include_hour, c.decimal_places, c.pattern), c.expected)
        << c.span << " " << c.include_hour << " " << c.decimal_places << " " << c.pattern;
  }
}

TEST(NumberText, ThousandsAndCutDecimals) {
  // Groups digits by threes from the right with commas, so nothing below 1000 gets a comma.
  EXPECT_EQ(tavoru::engine::with_thousands(0), "0");
  EXPECT_EQ(tavoru::engine::with_thousands(999), "999");
  EXPECT_EQ(tavoru::engine::with_thousands(1000), "1,000");
  EXPECT_EQ(tavoru::engine::with_thousands(1234567), "1,234,567");
  EXPECT_EQ(tavoru::engine::with_thousands(10000), "10,000");
  EXPECT_EQ(tavoru::engine::with_thousands(12345678), "12,345,678");
}

// The words every failure line has always written for its kind.
TEST(FailureKindName, TheWordOfEachKind) {
  using tavoru::engine::FailureKind;
  // This word is what follows ERROR in failure log lines, as URLError does for the network failure
  // in the acquisition test.
  const std::pair<FailureKind, const char*> cases[] = {
      {FailureKind::file, "OSError"},
      {FailureKind::file_missing, "FileNotFoundError"},
      {FailureKind::decode, "UnicodeDecodeError"},
      {FailureKind::archive, "BadZipFile"},
      {FailureKind::http, "HTTPError"},
      {FailureKind::network, "URLError"},
      {FailureKind::memory, "MemoryError"},
      {FailureKind::invalid_data, "ValueError"},
      {FailureKind::encode, "UnicodeEncodeError"},
      {FailureKind::clipboard, "ClipboardError"},
      {FailureKind::parse, "ParserError"},
      {FailureKind::unexpected, "Exception"},
      {FailureKind::other, "Error"},
  };
  for (const auto& [kind, word] : cases) EXPECT_EQ(tavoru::engine::failure_kind_name(kind), word);
}

}  // namespace
