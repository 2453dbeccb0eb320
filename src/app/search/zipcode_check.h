#pragma once
// Checking a written postal code against the address (and office name) beside
// it: the verdict of one row, made from what that row's lookups found, so that
// a check costs no more lookups than a search.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/lookup_outcome.h"

namespace tavoru::app {

enum class Verdict {
  kMatch,           // 一致: the address's code, or its office's
  kMismatch,        // 不一致: the address fits another code
  kSeveral,         // 候補複数: the address fits several codes
  kUnknownAddress,  // 住所不明: the address cannot be read
  kNoSuchCode,      // 番号なし: the code is in neither dataset
  kOfficeCode,      // 事業所の番号: an office's own code
};
inline constexpr std::array<Verdict, 6> kVerdicts = {Verdict::kMatch,          Verdict::kMismatch,
                                                     Verdict::kSeveral,        Verdict::kUnknownAddress,
                                                     Verdict::kNoSuchCode,     Verdict::kOfficeCode};
// The verdict as the 判定 column writes it.
std::string_view name(Verdict verdict);

// An office whose own code the written one is.
struct OfficeWithCode {
  std::string name;       // as published
  std::string address;    // as published
  bool address_fits = false;  // the row's address is this office's
};

// What one row's lookups found.
struct CheckFacts {
  std::string written;              // the written code's seven digits; empty when it has not seven
  bool in_address_data = false;     // the written code is an address's code
  std::vector<OfficeWithCode> offices;  // offices whose own code the written one is
  std::string office_code;          // the one code the office name and address found; empty for none
  tavoru::engine::Outcome outcome = tavoru::engine::Outcome::not_found;  // of the address lookup
  std::string code;                 // the address's code, when found
  std::vector<std::string> candidates;  // the address's codes, when several
  bool municipality_unknown = false;    // not found: no municipality begins the address
};

struct CheckResult {
  Verdict verdict = Verdict::kUnknownAddress;
  std::vector<std::string> fitting_codes;  // seven digits each: the code that fits, or the candidates
  std::string note;                        // the likely typo, whether a candidate, what was not found …
  bool fits = false;                       // the written code may stay
};

CheckResult check_code(const CheckFacts& facts);

// How written (seven digits) differs from right when by a likely typo:
// 「1桁違い」 or 「隣り合う2桁の入れ替え」; empty otherwise.
std::string_view likely_typo(std::string_view written, std::string_view right);

// The summary of a check: 「一致 3 件 ／ 不一致 1 件 ／ …」 for every verdict given at least once.
std::string verdict_counts(const std::vector<std::string>& verdicts);

}  // namespace tavoru::app
