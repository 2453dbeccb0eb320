#pragma once
// The checks the main screen makes on the address list before a search.
#include <functional>
#include <string>

#include "app/list/address_list.h"
#include "app/enums.h"

namespace tavoru::app {

// Shows a warning to the user (the GUI opens a message box).
using WarningCallback = std::function<void(const std::string&)>;

// Whether the list holds what search_type searches from; when not, the
// warning is shown through show_warning and false is returned.
bool has_search_source(const AddressList& list, app::SearchType search_type, const WarningCallback& show_warning);

// Whether the list already holds what search_type would fill in (the
// completion-mode question is then asked).
bool is_data_present(const AddressList& list, app::SearchType search_type);

// The completion-mode question, or the empty text when it does not apply.
std::string completion_question(const AddressList& list, app::SearchType search_type);

}  // namespace tavoru::app
