#pragma once
// What a finished or stopped search tells the user at its end: how many rows
// have a result, how many "---" and how many "***"; and which rows are left
// for the user to look at.
#include <cstddef>
#include <optional>
#include <string>

#include <vector>

#include "app/list/address_list.h"
#include "app/search/dataset_lookups.h"
#include "app/enums.h"

namespace tavoru::app {

struct ResultCounts {
  std::size_t found = 0;
  std::size_t not_found = 0;  // "---"
  std::size_t several = 0;    // "***"
  std::size_t unresolved() const { return not_found + several; }
  bool operator==(const ResultCounts&) const = default;
};

// Whether a result cell is one the user still has to look at: "---" or "***".
bool is_unresolved(std::string_view cell);

// The results of the column direction fills in (zipcode, or address), over
// the rows that hold one; a cell the user corrected by hand counts as found.
ResultCounts count_results(const AddressList& list, SearchType direction);

// "見つかった住所 25 件 ／ 該当なし（---） 3 件 ／ 複数該当（***） 2 件" for
// kToZipcode ("見つかった郵便番号 …"), the address for kToAddress.
std::string summary_text(const ResultCounts& counts, SearchType direction);

// The positions of the rows whose postal code or address is "---" or "***":
// the rows the user still has to look at.
std::vector<std::size_t> unresolved_positions(const AddressList& list);
// How many of those rows hold "---" and how many "***" (found stays 0).
ResultCounts count_unresolved(const AddressList& list);

// What tells the rows the user still has to look at: the results "---" and
// "***" of a search, or after a check the verdicts 不一致, 候補複数, 住所不明
// and 番号なし (the written codes stand in the postal code column there).
enum class ReviewBasis { kSearchResults, kCheckVerdicts };
// The basis of the list's last search (results_from), or, when the list came
// with its results (a file, the working file), of the check columns it holds.
ReviewBasis review_basis(const AddressList& list, std::optional<SearchType> results_from);
// The rows to look at on that basis, as unresolved_positions.
std::vector<std::size_t> positions_to_review(const AddressList& list, ReviewBasis basis);

// The counts beside 「未解決のみ表示」: short ("--- 3 ／ *** 2", "不一致 1 ／ 住所不明 2"),
// in full over it, both empty when there is nothing to look at; and what the filter shows.
struct ReviewSummary {
  std::string counts;
  std::string counts_in_full;
  std::string filter_tip;
  bool operator==(const ReviewSummary&) const = default;
};
ReviewSummary review_summary(const AddressList& list, ReviewBasis basis);

// A postal code of seven digits as the list writes it: 123-4567 with insert_hyphen.
std::string written_code(const std::string& digits, bool insert_hyphen);

// The note a row's tooltip shows for its explanation: the candidates of a
// "***" (one line each, the code and its address), or the step a "---" was
// decided at.
std::string explanation_note(const RowExplanation& explanation, bool insert_hyphen);

// The status lines a search adds when it answered from the kept copy of a
// dataset because the download failed or the fresh copy was unusable; empty otherwise.
std::string previous_copy_text(const std::vector<DatasetUsed>& datasets);

}  // namespace tavoru::app
