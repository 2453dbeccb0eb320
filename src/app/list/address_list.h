#pragma once
// The address list: the user's table of `row` numbers and the text columns
// `zipcode`, `address` and `name`. A value type: operations return new lists,
// and unchanged columns are shared between the old and the new list, so that a
// copy of a list of 100,000 rows costs a few pointer copies.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/enums.h"

namespace tavoru::app {

using TextColumn = std::shared_ptr<const std::vector<std::string>>;
using RowColumn = std::shared_ptr<const std::vector<std::uint32_t>>;

inline constexpr std::string_view kRowColumn = "row";
inline constexpr std::string_view kZipcodeColumn = "zipcode";
inline constexpr std::string_view kAddressColumn = "address";
inline constexpr std::string_view kNameColumn = "name";
// The columns a postal code check fills in (zipcode_check.h).
inline constexpr std::string_view kVerdictColumn = "判定";
inline constexpr std::string_view kFittingCodeColumn = "正しい郵便番号";
inline constexpr std::string_view kCheckNoteColumn = "備考";
// The columns of an address's parts, and of the address in the dataset's spelling.
inline constexpr std::string_view kPrefectureColumn = "都道府県";
inline constexpr std::string_view kMunicipalityColumn = "市区町村";
inline constexpr std::string_view kTownAreaColumn = "町域";
inline constexpr std::string_view kNumberColumn = "番地等";
inline constexpr std::string_view kBuildingColumn = "建物";
inline constexpr std::string_view kNormalizedColumn = "正規化住所";

// The columns a search of type adds after the list's own, in order; none for
// the searches that fill zipcode, address and name.
std::vector<std::string_view> added_columns(SearchType type);

TextColumn make_column(std::vector<std::string> values);
RowColumn make_rows(std::vector<std::uint32_t> values);
// Row numbers 1..count.
RowColumn numbered_rows(std::size_t count);

class AddressList {
 public:
  // The empty list: no columns, no rows.
  AddressList() = default;

  // A list of the given columns, in order. Throws std::invalid_argument when
  // the columns differ in length, a name repeats, or a text column is named "row".
  static AddressList from_columns(RowColumn rows, std::vector<std::pair<std::string, TextColumn>> columns);

  // True for the list with no columns.
  bool is_empty() const { return !rows_ && columns_.empty(); }
  std::size_t row_count() const;

  bool has_row() const { return static_cast<bool>(rows_); }
  // The `row` column; an empty vector when absent.
  const std::vector<std::uint32_t>& rows() const;
  const RowColumn& shared_rows() const { return rows_; }

  // Whether a text column of that name is present ("row" is not a text column).
  bool has(std::string_view name) const;
  // The text column; throws std::out_of_range when absent.
  const std::vector<std::string>& column(std::string_view name) const;
  TextColumn shared_column(std::string_view name) const;
  // "row" first when present, then the text columns in their order.
  std::vector<std::string> column_names() const;
  const std::vector<std::pair<std::string, TextColumn>>& text_columns() const { return columns_; }

  // The list with the column replaced in place, or appended at the right end.
  AddressList with_column(std::string name, TextColumn values) const;
  AddressList without_column(std::string_view name) const;  // "row" removes the row numbers
  AddressList with_rows(RowColumn rows) const;

 private:
  RowColumn rows_;
  std::vector<std::pair<std::string, TextColumn>> columns_;
};

// One line of the list view: every text of one row, `row` as decimal digits.
struct DisplayRow {
  std::string row;
  std::string zipcode;
  std::string address;
  std::string name;
  std::string check;  // a check's verdict, when the list has one
  bool operator==(const DisplayRow&) const = default;
};

// zipcode, address, name: the data columns in canonical order.
const std::vector<std::string>& get_headers();

// The data columns item_type stands for, in canonical order: kAll all three,
// kAddressAndName `address` and `name`, the others their own column.
std::vector<std::string> item_headers(app::ItemType item_type);

// Appends each missing data column, in canonical order, as empty texts.
AddressList add_empty_columns(const AddressList& list);
// `row` first (when present), then each data column holding a non-empty text, in canonical order.
AddressList drop_empty_columns(const AddressList& list);

bool has_zipcodes(const AddressList& list);
bool has_addresses(const AddressList& list);
bool has_office_names(const AddressList& list);

// The position (0-based) of the first row whose `row` is at least row; the row
// count when there is none.
std::size_t position_of_row(const AddressList& list, long long row);

// Where a page of page rows over total rows starts when asked to start at
// first: the last page is a full one.
std::size_t page_start(std::size_t first, std::size_t total, std::size_t page);

// Up to count display rows from first, a position among the rows on view: every
// row, or only the positions listed in on_view (in order). Absent columns show
// as empty texts.
std::vector<DisplayRow> display_rows(const AddressList& list, std::size_t first, std::size_t count,
                                     const std::vector<std::size_t>* on_view = nullptr);

// The list with the cell of column at position set to text (a correction by
// hand); the column is added when absent.
AddressList with_cell(const AddressList& list, std::size_t position, std::string_view column, std::string text);

}  // namespace tavoru::app
