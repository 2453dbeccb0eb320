// The rows the list view follows during a search.
#include "ui/search_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavoru::app::AddressList;
using tavoru::app::SearchType;

// A list of 100 rows in an 8-line view: from position 6 on, the row at the given position is the
// seventh line. At position 49, row "50" is seventh of "44"–"51"; at 99 the list ends, so only
// seven lines, "94"–"100", are shown.
TEST(SearchRows, TheRowJustLookedUpIsTheSeventhLineFromTheSeventhRowOn) {
  const std::size_t n = 100;
  std::vector<std::string> addresses(n, "千代田区千代田");
  std::vector<std::string> empty(n);
  const AddressList list =
      AddressList::from_columns(tavoru::app::numbered_rows(n), {{"zipcode", tavoru::app::make_column(empty)},
                                                                {"address", tavoru::app::make_column(addresses)},
                                                                {"name", tavoru::app::make_column(empty)}});
  std::vector<std::string> found(n);
  // The found code is not in the list's zipcode column, yet rows_around shows it for row 1, as the
  // check on first[0] confirms.
  found[0] = "100-0001";                  // looked up, not yet merged into the list
  // kToZipcode fills postal codes only, so the three other result vectors can be empty.
  const std::vector<std::string> unused;  // the direction fills in zipcodes only
  const tavoru::app::SearchedRows rows(list, SearchType::kToZipcode, found, unused, unused, unused);

  struct Case {
    std::size_t position;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {0, {"1", "2", "3", "4", "5", "6", "7", "8"}},     {6, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {7, {"2", "3", "4", "5", "6", "7", "8", "9"}},     {49, {"44", "45", "46", "47", "48", "49", "50", "51"}},
      {99, {"94", "95", "96", "97", "98", "99", "100"}},
  };
  // first_position_shown(p, 8) + 1 must equal the first row number shown; for p = 7 it is 1, so
  // the view starts at row "2".
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    for (const auto& row : tavoru::ui::rows_around(c.position, rows, 8)) shown.push_back(row.row);
    EXPECT_EQ(shown, c.shown) << c.position;
    EXPECT_EQ(tavoru::ui::first_position_shown(c.position, 8) + 1, std::stoul(c.shown.front())) << c.position;
  }
  const auto first = tavoru::ui::rows_around(0, rows, 8);
  EXPECT_EQ(first[0], (tavoru::app::DisplayRow{"1", "100-0001", "千代田区千代田", "", ""}))
      << "results not yet merged are shown";
  EXPECT_EQ(first[1].zipcode, "");

  // A taller view shows more lines, the row just looked up still second to last.
  std::vector<std::string> shown;
  // With 12 lines, position 49 gives rows "40"–"51", and row "50" is the eleventh of twelve.
  for (const auto& row : tavoru::ui::rows_around(49, rows, 12)) shown.push_back(row.row);
  EXPECT_EQ(shown, (std::vector<std::string>{"40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51"}));
  // With one line the window is just that row, so position 5 shows row "6".
  EXPECT_EQ(tavoru::ui::rows_around(5, rows, 1).front().row, "6") << "a page of one line shows the row itself";
}

}  // namespace
