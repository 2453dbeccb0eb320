#pragma once
// Writing every postal code of the list with or without its hyphen.
#include "app/list/address_list.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// insert: 1234567 becomes 123-4567; otherwise 123, any non-digits, 4567
// becomes 1234567. Other codes ("---", "***", 〒100-0001, 12345) stay. Logs
// the finish line. A list without `zipcode` is returned as it is.
AddressList insert_or_remove_hyphen(const AddressList& list, bool insert, const tavoru::engine::Logger& logger);

}  // namespace tavoru::app
