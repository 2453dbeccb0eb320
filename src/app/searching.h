#pragma once
// The batch search: one search over the whole address list, in one direction,
// in normal or completion mode. Runs on the search task's worker thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/address_list.h"
#include "app/enums.h"
#include "app/shared_vars.h"
#include "tavoru_engine/address_index.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/office_index.h"
#include "tavoru_engine/postal_code_index.h"

namespace app {

// Shows up to eight display rows in place of the rows shown before.
using DisplayRowsCallback = std::function<void(const std::vector<for_addr_list::DisplayRow>&)>;
// true disables the search button, false enables it.
using ButtonCallback = std::function<void(bool)>;

class Searching {
 public:
  // Rows looked up between two checkpoints of the working file.
  static constexpr std::size_t INTERVAL = 10000;

  Searching(SearchType search_type, bool complation_mode, SharedVars& shared_vars, tavoru::engine::Logger logger,
            tavoru::engine::StatusCallback display_status, DisplayRowsCallback update_address_list);
  ~Searching();
  Searching(const Searching&) = delete;
  Searching& operator=(const Searching&) = delete;

  // Searches every unacquired row; returns the list with the results merged
  // in (and its all-empty columns dropped), or, when nothing is to be searched
  // or a dataset cannot be acquired, the list with the missing columns added.
  for_addr_list::AddressList search_address_data(const for_addr_list::AddressList& list,
                                                 const ButtonCallback& disable_start_button);

  // True when the last search ended because a dataset could not be acquired.
  bool dataset_unavailable() const { return _dataset_unavailable; }

  // The least time between two progress reports. Every looked-up row builds its
  // status text and display rows, but the callbacks are called at most this
  // often (the screen shows only the latest anyway); the state after the last
  // looked-up row, and at every checkpoint, is always reported. Zero reports every row.
  void set_progress_interval(std::chrono::milliseconds interval) { _progress_interval = interval; }

  // ---- Steps, exposed for tests ----
  std::size_t _get_total(const for_addr_list::AddressList& list) const;
  static bool _is_zipcode_unacquired(std::string_view zipcode);
  static bool _is_address_or_name_unacquired(std::string_view address, std::string_view name);
  bool _is_need_jigyosyo_data(const for_addr_list::AddressList& list) const;
  std::string _get_zipcode(std::string_view address, std::string_view office_name);
  std::pair<std::string, std::string> _get_address_and_office_name(std::string_view zipcode);

 private:
  struct Results;
  bool _is_unacquired(const for_addr_list::AddressList& list, std::size_t i) const;
  std::size_t _searching(for_addr_list::AddressList& list, std::size_t total);
  void _processing_every_time(const for_addr_list::AddressList& list, const Results& results, std::size_t i,
                              std::size_t count, std::size_t total, bool force);
  void _processing_at_regular_intervals(const for_addr_list::AddressList& list, std::size_t count,
                                        std::size_t total);
  for_addr_list::AddressList _marge_dataframe(const for_addr_list::AddressList& list, const Results& results) const;
  void _log_on_start(const for_addr_list::AddressList& list, std::size_t total) const;
  void _log_on_exit(std::size_t count, double elapsed) const;
  double _elapsed() const;

  SearchType _search_type;
  bool _complation_mode;
  SharedVars& _shared_vars;
  tavoru::engine::Logger _logger;
  tavoru::engine::StatusCallback _display_status;
  DisplayRowsCallback _update_addr_list;
  // The indexes of the search's direction; absent until acquired.
  std::shared_ptr<const tavoru::engine::AddressIndex> _address_index;
  std::shared_ptr<const tavoru::engine::PostalCodeIndex> _postal_code_index;
  std::shared_ptr<const tavoru::engine::OfficeIndex> _office_index;

  bool _dataset_unavailable = false;
  std::chrono::milliseconds _progress_interval{20};
  tavoru::engine::Clock::time_point _t0;
  tavoru::engine::Clock::time_point _last_report;
};

// Resident memory of the process in MiB (bytes / 1,048,576).
double resident_memory_mb();

}  // namespace app
