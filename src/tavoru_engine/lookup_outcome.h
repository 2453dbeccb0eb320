#pragma once
// How a lookup ended, in every direction.

namespace tavoru::engine {

enum class Outcome {
  found,      // one postal code (or one address)
  not_found,  // nothing matches
  several,    // the matches disagree
};

// The direction of a search: which index a dataset is built into.
enum class Direction {
  address_to_code,
  code_to_address,
};

}  // namespace tavoru::engine
