#pragma once
// What a search is asked to do: its direction, whether it looks up only the
// rows without a result, and how it writes the postal codes and addresses it finds.
#include "app/enums.h"

namespace tavoru::app {

struct SearchOptions {
  SearchType direction = SearchType::kToZipcode;
  bool completion = false;    // look up only the rows without a result
  bool insert_hyphen = true;  // found postal codes written 123-4567, else 1234567
  // With kToAddress, the addresses found as written on an envelope
  // (mailing_address), not as Japan Post publishes them.
  bool mailing_addresses = false;
  bool operator==(const SearchOptions&) const = default;
};

}  // namespace tavoru::app
