#pragma once
// The forms office names and office addresses are compared in; the build
// and the office lookup both use them.
#include <string>
#include <string_view>

namespace tavoru::engine {

// Legal-form abbreviations written out ((株) → 株式会社), brackets, punctuation
// and white space removed, ヶ → ケ, ヵ → カ, old kanji forms replaced.
std::string normalize_office_name(std::string_view office_name);

// normalize_address, then the 字 markers and every の and 町 removed.
std::string normalize_office_address(std::string_view address);

}  // namespace tavoru::engine
