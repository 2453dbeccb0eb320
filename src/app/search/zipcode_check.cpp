/*
 * Decides one row's check verdict from facts its lookups already gathered. check_code tests the
 * cases in a fixed order and packs the verdict, the fitting codes and a note through verdict().
 * name gives each verdict's written form, and verdict_counts counts those forms back out of a 判定
 * column.
 */
#include "app/search/zipcode_check.h"

#include <algorithm>

#include "tavoru_engine/logging.h"

namespace tavoru::app {

using tavoru::engine::Outcome;

namespace {

CheckResult verdict(Verdict v, std::vector<std::string> codes, std::string note, bool fits) {
  return {v, std::move(codes), std::move(note), fits};
}

// The codes that fit the address: its one code, or its candidates.
std::vector<std::string> address_codes(const CheckFacts& facts) {
  if (facts.outcome == Outcome::found) return {facts.code};
  if (facts.outcome == Outcome::several) return facts.candidates;
  return {};
}

// Precondition: offices is not empty. The first office whose address fits is named; otherwise the
// first office is named together with its published address.
std::string office_note(const std::vector<OfficeWithCode>& offices) {
  const auto fitting = std::find_if(offices.begin(), offices.end(), [](const auto& o) { return o.address_fits; });
  if (fitting != offices.end()) return "事業所：" + fitting->name + "（住所が合っています）";
  const OfficeWithCode& office = offices.front();
  return "事業所：" + office.name + "（住所が違います。事業所の住所：" + office.address + "）";
}

}  // namespace

std::string_view name(Verdict verdict) {
  switch (verdict) {
    case Verdict::kMatch:
      return "一致";
    case Verdict::kMismatch:
      return "不一致";
    case Verdict::kSeveral:
      return "候補複数";
    case Verdict::kUnknownAddress:
      return "住所不明";
    case Verdict::kNoSuchCode:
      return "番号なし";
    case Verdict::kOfficeCode:
      return "事業所の番号";
  }
  // A value outside the listed enumerators gives an empty name.
  return {};
}

std::string_view likely_typo(std::string_view written, std::string_view right) {
  // Only codes of equal length that differ qualify. "1234568" against "1234567" differs at one
  // position and gives 1桁違い. "1234576" against "1234567" differs at positions 5 and 6, each
  // holding the other's digit, and gives 隣り合う2桁の入れ替え. Three differing positions give nothing.
  if (written.size() != right.size() || written == right) return {};
  std::vector<std::size_t> differ;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] != right[i]) differ.push_back(i);
  }
  if (differ.size() == 1) return "1桁違い";
  if (differ.size() == 2 && differ[1] == differ[0] + 1 && written[differ[0]] == right[differ[1]] &&
      written[differ[1]] == right[differ[0]]) {
    return "隣り合う2桁の入れ替え";
  }
  return {};
}

// Tried in this order: a code no dataset knows says nothing of the address,
// and a code the address or its office has needs no further look.
CheckResult check_code(const CheckFacts& facts) {
  const std::vector<std::string> fitting = address_codes(facts);
  // The typo note is worked out only against the address's single code.
  const std::string typo =
      facts.outcome == Outcome::found ? std::string(likely_typo(facts.written, facts.code)) : std::string();
  // A code without seven digits, or one that neither dataset knows, is 番号なし before the address is
  // weighed at all.
  if (facts.written.empty() || (!facts.in_address_data && facts.offices.empty())) {
    return verdict(Verdict::kNoSuchCode, fitting, typo, false);
  }
  // The code found by office name and address outranks the address's own code.
  if (!facts.office_code.empty() && facts.office_code == facts.written) {
    return verdict(Verdict::kMatch, {facts.written}, "事業所名で一致", true);
  }
  if (facts.outcome == Outcome::found && facts.code == facts.written) {
    return verdict(Verdict::kMatch, {facts.written}, "", true);
  }
  const bool candidate = std::find(fitting.begin(), fitting.end(), facts.written) != fitting.end();
  // A written code among several candidates may stay, but the verdict is still 候補複数.
  if (facts.outcome == Outcome::several && candidate) {
    return verdict(Verdict::kSeveral, fitting, "記入の番号は候補の一つです", true);
  }
  // An office's own code that did not match above may still stay when the row's address is that
  // office's.
  if (!facts.offices.empty()) {
    const bool fits = std::any_of(facts.offices.begin(), facts.offices.end(), [](const auto& o) { return o.address_fits; });
    return verdict(Verdict::kOfficeCode, fitting, office_note(facts.offices), fits);
  }
  switch (facts.outcome) {
    case Outcome::not_found:
      return verdict(Verdict::kUnknownAddress, {},
                     facts.municipality_unknown ? "市区町村が見つかりません" : "町域が見つかりません", false);
    case Outcome::several:
      return verdict(Verdict::kSeveral, fitting, "記入の番号は候補にありません", false);
    case Outcome::found:
      break;
  }
  // Reached only for a found address whose code differs from the written one.
  return verdict(Verdict::kMismatch, fitting, typo, false);
}

std::string verdict_counts(const std::vector<std::string>& verdicts) {
  std::string text;
  // Counts follow kVerdicts order and skip verdicts never given; cells holding other text are not
  // counted.
  for (const Verdict v : kVerdicts) {
    const auto count = static_cast<std::size_t>(std::count(verdicts.begin(), verdicts.end(), name(v)));
    if (count == 0) continue;
    if (!text.empty()) text += " ／ ";
    text += std::string(name(v)) + " " + tavoru::engine::with_thousands(count) + " 件";
  }
  return text;
}

}  // namespace tavoru::app
