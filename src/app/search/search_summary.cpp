/*
 * Turns a filled address list into the counts and texts shown once a search or check ends.
 * count_results and summary_text build the end-of-search line. unresolved_positions and
 * count_unresolved read the postal code and address columns through UnresolvedCells. review_basis
 * chooses between those search markers and the 判定 column, and positions_to_review and
 * review_summary then read the chosen one. written_code and explanation_note build a row's
 * tooltip, and previous_copy_text builds status lines for datasets answered from a kept copy.
 */
#include "app/search/search_summary.h"

#include <algorithm>

#include "app/search/zipcode_check.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// Only an exact match counts, so a marker with spaces around it is not unresolved.
bool is_unresolved(std::string_view cell) { return cell == "---" || cell == "***"; }

// Any direction other than kToZipcode counts the address column. For cells {"1234567", "---", "",
// "***"} the result is found 1, not_found 1 and several 1, and the empty cell counts nowhere.
ResultCounts count_results(const AddressList& list, SearchType direction) {
  ResultCounts counts;
  const std::string_view column = direction == SearchType::kToZipcode ? kZipcodeColumn : kAddressColumn;
  // A list without that column yields all zeros.
  if (!list.has(column)) return counts;
  for (const std::string& cell : list.column(column)) {
    if (cell == "---") {
      ++counts.not_found;
    } else if (cell == "***") {
      ++counts.several;
    } else if (!cell.empty()) {
      ++counts.found;
    }
  }
  return counts;
}

std::string summary_text(const ResultCounts& counts, SearchType direction) {
  using tavoru::engine::with_thousands;
  const char* found = direction == SearchType::kToZipcode ? "見つかった郵便番号 " : "見つかった住所 ";
  return found + with_thousands(counts.found) + " 件 ／ 該当なし（---） " + with_thousands(counts.not_found) +
         " 件 ／ 複数該当（***） " + with_thousands(counts.several) + " 件";
}

namespace {

// "---" or "***" in a row's postal code or address (the column a search in
// either direction fills); the columns are found once, not per row.
class UnresolvedCells {
 public:
  // Keeps pointers to whichever of the two columns the list has, postal code first, so the list
  // must outlive this object and keep those columns in place.
  explicit UnresolvedCells(const AddressList& list) {
    for (std::string_view name : {kZipcodeColumn, kAddressColumn}) {
      if (list.has(name)) columns_.push_back(&list.column(name));
    }
  }
  // Returns the first marker found, so a row with "---" as its postal code and "***" as its
  // address gives "---". An empty view means neither column holds a marker. position must be below
  // the row count.
  std::string_view at(std::size_t position) const {
    for (const std::vector<std::string>* column : columns_) {
      if (is_unresolved((*column)[position])) return (*column)[position];
    }
    return {};
  }

 private:
  std::vector<const std::vector<std::string>*> columns_;
};

}  // namespace

std::vector<std::size_t> unresolved_positions(const AddressList& list) {
  const UnresolvedCells cells(list);
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < list.row_count(); ++i) {
    if (!cells.at(i).empty()) positions.push_back(i);
  }
  return positions;
}

// Each row counts once, by the marker at() returns, so a row with both markers adds only to its
// postal code marker's count.
ResultCounts count_unresolved(const AddressList& list) {
  const UnresolvedCells cells(list);
  ResultCounts counts;
  for (std::size_t i = 0; i < list.row_count(); ++i) {
    const std::string_view cell = cells.at(i);
    if (cell == "---") ++counts.not_found;
    if (cell == "***") ++counts.several;
  }
  return counts;
}

namespace {

// The verdicts of the rows a check leaves to look at, in the order the counts name them.
constexpr Verdict kVerdictsToReview[] = {Verdict::kMismatch, Verdict::kSeveral, Verdict::kUnknownAddress,
                                         Verdict::kNoSuchCode};

// Compares the cell's text with each verdict's written name, so any other text, an empty cell
// included, is not to review.
bool is_verdict_to_review(std::string_view verdict) {
  return std::any_of(std::begin(kVerdictsToReview), std::end(kVerdictsToReview),
                     [&](Verdict v) { return name(v) == verdict; });
}

}  // namespace

// A known last search wins: kCheck gives verdicts and any other type gives search results. Without
// one, a list that carries a 判定 column is read as a check's output.
ReviewBasis review_basis(const AddressList& list, std::optional<SearchType> results_from) {
  if (results_from) return *results_from == SearchType::kCheck ? ReviewBasis::kCheckVerdicts : ReviewBasis::kSearchResults;
  return list.has(kVerdictColumn) ? ReviewBasis::kCheckVerdicts : ReviewBasis::kSearchResults;
}

std::vector<std::size_t> positions_to_review(const AddressList& list, ReviewBasis basis) {
  if (basis == ReviewBasis::kSearchResults) return unresolved_positions(list);
  std::vector<std::size_t> positions;
  if (!list.has(kVerdictColumn)) return positions;
  const std::vector<std::string>& verdicts = list.column(kVerdictColumn);
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    if (is_verdict_to_review(verdicts[i])) positions.push_back(i);
  }
  return positions;
}

ReviewSummary review_summary(const AddressList& list, ReviewBasis basis) {
  using tavoru::engine::with_thousands;
  ReviewSummary summary;
  if (basis == ReviewBasis::kSearchResults) {
    summary.filter_tip = "\"---\"（該当なし）と \"***\"（複数該当）の行だけを表示します";
    const ResultCounts counts = count_unresolved(list);
    // When nothing is unresolved, both counts stay empty and only the filter tip is set.
    if (counts.unresolved() == 0) return summary;
    // With 3 "---" and 2 "***" this gives "--- 3 ／ *** 2". Zero counts still appear here, unlike
    // the verdict form below.
    summary.counts = "--- " + with_thousands(counts.not_found) + " ／ *** " + with_thousands(counts.several);
    summary.counts_in_full = "該当なし（---） " + with_thousands(counts.not_found) + " 件 ／ 複数該当（***） " +
                             with_thousands(counts.several) + " 件";
    return summary;
  }
  summary.filter_tip = "判定が 不一致・候補複数・住所不明・番号なし の行だけを表示します";
  if (!list.has(kVerdictColumn)) return summary;
  const std::vector<std::string>& verdicts = list.column(kVerdictColumn);
  // Only the verdicts given, so that the short form fits beside the filter.
  for (const Verdict v : kVerdictsToReview) {
    const auto count = static_cast<std::size_t>(std::count(verdicts.begin(), verdicts.end(), name(v)));
    if (count == 0) continue;
    // The separator goes only between entries, so a single verdict given twice reads "住所不明 2"
    // alone.
    const std::string separator = summary.counts.empty() ? "" : " ／ ";
    summary.counts += separator + std::string(name(v)) + " " + with_thousands(count);
    summary.counts_in_full += separator + std::string(name(v)) + " " + with_thousands(count) + " 件";
  }
  return summary;
}

std::string written_code(const std::string& digits, bool insert_hyphen) {
  std::string written = digits;
  // Only a string of exactly seven characters gets the hyphen: "1234567" becomes "123-4567", and
  // anything else is returned as given.
  if (insert_hyphen && written.size() == 7) written.insert(3, 1, '-');
  return written;
}

std::string explanation_note(const RowExplanation& explanation, bool insert_hyphen) {
  // No candidates means a "---" row, so the note gives only the step the search stopped at.
  if (explanation.candidates.empty()) return "見つかりませんでした（検索の経過： " + explanation.step + "）";
  std::string note = "郵便番号の候補（検索の経過： " + explanation.step + "）";
  for (const RowCandidate& candidate : explanation.candidates) {
    note += '\n';
    note += written_code(candidate.code, insert_hyphen);
    note += "　";
    note += candidate.address;
  }
  return note + "\nダブルクリックで候補から選べます。";
}

// Only the three previous_* copy kinds add a line, so an empty result means no dataset fell back
// to its kept copy.
std::string previous_copy_text(const std::vector<DatasetUsed>& datasets) {
  using tavoru::engine::CopyUsed;
  std::string text;
  for (const DatasetUsed& dataset : datasets) {
    const CopyUsed copy = dataset.copy.copy;
    if (copy != CopyUsed::previous_download_failed && copy != CopyUsed::previous_fresh_unusable &&
        copy != CopyUsed::previous_folder_unusable) {
      continue;
    }
    const std::string date = dataset.copy.date.empty() ? "" : "（" + dataset.copy.date + "）";
    // Given the filter above, any kind not matched by the first two tests is
    // previous_folder_unusable.
    const char* why = copy == CopyUsed::previous_download_failed  ? "ダウンロードできなかったため"
                      : copy == CopyUsed::previous_fresh_unusable ? "ダウンロードしたデータが使えなかったため"
                                                                  : "データの保存先が使えなかったため";
    // Each line starts with a newline so the text can be appended straight after an existing
    // status line.
    text += "\n「" + dataset.label + "」 は" + why + "、前回のデータ" + date + "で検索しました。";
  }
  return text;
}

}  // namespace tavoru::app
