#pragma once
// What a running search tells whoever started it. The desktop screen draws the
// status and the rows around the current one; the command line prints the
// status. Every call comes from the thread that runs the search.
#include <cstddef>
#include <string>
#include <vector>

#include "app/list/address_list.h"
#include "app/enums.h"

namespace tavoru::app {

// The list as the search has filled it in so far, results not yet merged
// included. Valid only during the SearchProgress call that receives it.
class SearchedRows {
 public:
  // results: one text per row of list for each column the direction fills in
  // (zipcode, or address and name); verdicts a check's, empty for the other searches.
  SearchedRows(const AddressList& list, SearchType direction, const std::vector<std::string>& zipcodes,
               const std::vector<std::string>& addresses, const std::vector<std::string>& names,
               const std::vector<std::string>& verdicts)
      : list_(list),
        direction_(direction),
        zipcodes_(zipcodes),
        addresses_(addresses),
        names_(names),
        verdicts_(verdicts) {}

  std::size_t size() const { return list_.row_count(); }
  // Every text of the row at position (0-based), `row` as decimal digits.
  DisplayRow at(std::size_t position) const;

 private:
  const AddressList& list_;
  SearchType direction_;
  const std::vector<std::string>& zipcodes_;
  const std::vector<std::string>& addresses_;
  const std::vector<std::string>& names_;
  const std::vector<std::string>& verdicts_;
};

class SearchProgress {
 public:
  virtual ~SearchProgress() = default;

  // A status text (lines separated by "\n"), from the search or the datasets' acquisition.
  virtual void show_status(const std::string& text) = 0;

  // The search's last status, its time and speed, once its rows are looked up
  // (also after a stop); shown like any other status unless overridden.
  virtual void show_completion(const std::string& text) { show_status(text); }

  // The row at position (0-based) has been looked up; count rows of total are
  // done. Called at most as often as the progress status, and always for the
  // last row looked up.
  virtual void rows_done([[maybe_unused]] std::size_t position, [[maybe_unused]] std::size_t count,
                         [[maybe_unused]] std::size_t total, [[maybe_unused]] const SearchedRows& rows) {}

  // true when the datasets are about to be acquired, false once they are; a
  // search whose datasets cannot be acquired ends without the false.
  virtual void acquiring_datasets([[maybe_unused]] bool acquiring) {}
};

}  // namespace tavoru::app
