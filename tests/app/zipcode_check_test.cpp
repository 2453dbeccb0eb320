// The verdict of a postal code check from what a row's lookups found, and the
// typos it recognises.
#include "app/search/zipcode_check.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::CheckFacts;
using tavoru::app::OfficeWithCode;
using tavoru::app::Verdict;
using tavoru::engine::Outcome;

// Each case gives the code as written, the code the lookup found, and the note likely_typo should
// return. A note comes only for one digit changed at any place, or for two neighbouring digits
// exchanged. Equal codes, a swap of digits that are not neighbours, two changed digits, or a
// length difference all give an empty note. For example, "0100001" against "1000001" exchanges
// places 0 and 1.
TEST(ZipcodeCheck, LikelyTypos) {
  const struct {
    const char* written;
    const char* right;
    const char* typo;
  } cases[] = {
      {"1000001", "1000001", ""},                    // the same code
      {"1000002", "1000001", "1桁違い"},             // one digit off
      {"9000001", "1000001", "1桁違い"},             // at the first place too
      {"0100001", "1000001", "隣り合う2桁の入れ替え"},  // 10 → 01
      {"1000010", "1000001", "隣り合う2桁の入れ替え"},  // at the end
      {"1001000", "1000001", ""},                    // two digits swapped that are not neighbours
      {"1000022", "1000001", ""},                    // two digits off
      {"100001", "1000001", ""},                     // a digit missing
  };
  for (const auto& c : cases) {
    // The streamed pair names the failing case, because a loop line alone does not say which row
    // of the table broke.
    EXPECT_EQ(tavoru::app::likely_typo(c.written, c.right), c.typo) << c.written << " for " << c.right;
  }
}

// A row whose written code the address lookup found as given.
CheckFacts address_found(const char* written, const char* code) {
  // The facts of a plain found address: the written code is in the address data and the lookup
  // settled on one code. Every case below starts from these facts and changes only the fields it
  // is about.
  CheckFacts facts;
  facts.written = written;
  facts.in_address_data = true;
  facts.outcome = Outcome::found;
  facts.code = code;
  return facts;
}

// The facts are built up by copying and changing one field at a time, so each verdict is reached
// by a single difference from its neighbour case.
TEST(ZipcodeCheck, Verdicts) {
  // Several candidates leave the single code empty. The written 0600042 is the first candidate, so
  // the expected verdict is kSeveral with fits true.
  CheckFacts several = address_found("0600042", "");
  several.outcome = Outcome::several;
  several.candidates = {"0600042", "0600001"};
  // This case is the same candidates with a written code outside them, so it keeps kSeveral but
  // gives fits false and a different note.
  CheckFacts several_without = several;
  several_without.written = "0600002";
  // not_found yields kUnknownAddress with no fitting codes. Setting municipality_unknown only
  // changes which level the note says was not found.
  CheckFacts unknown = address_found("1000001", "");
  unknown.outcome = Outcome::not_found;
  CheckFacts unknown_municipality = unknown;
  unknown_municipality.municipality_unknown = true;
  // The written code is absent from the address data and there are no offices, so the expected
  // verdict is kNoSuchCode. The address's own code still goes into fitting_codes.
  CheckFacts no_such_code = address_found("9999999", "1000001");
  no_such_code.in_address_data = false;
  // An empty written code is expected to fall under kNoSuchCode as well, with no typo note.
  CheckFacts not_seven_digits = address_found("", "1000001");
  // The code is not in the address data but matches one office, given as name, address and
  // address_fits. The verdict becomes kOfficeCode, and fits follows address_fits.
  CheckFacts office_fits = address_found("1008799", "1000004");
  office_fits.in_address_data = false;
  office_fits.offices = {{"日本郵便株式会社", "東京都千代田区大手町２丁目３－１", true}};
  // Only address_fits is flipped, so the note gains the office's own address and fits turns false.
  CheckFacts office_elsewhere = office_fits;
  office_elsewhere.offices.front().address_fits = false;
  // An office_code equal to the written code makes the row a plain kMatch. fitting_codes then
  // holds the written office code instead of the address's code.
  CheckFacts office_by_name = office_fits;
  office_by_name.office_code = "1008799";

  // One row per expected result: verdict, fitting codes, note, and whether the written code fits.
  const struct {
    const char* what;
    CheckFacts facts;
    Verdict verdict;
    std::vector<std::string> fitting;
    const char* note;
    bool fits;
  } cases[] = {
      {"the address's code", address_found("1000001", "1000001"), Verdict::kMatch, {"1000001"}, "", true},
      {"a neighbour's code", address_found("1020072", "1000001"), Verdict::kMismatch, {"1000001"}, "", false},
      {"one digit off", address_found("1000002", "1000001"), Verdict::kMismatch, {"1000001"}, "1桁違い", false},
      {"neighbours swapped", address_found("0100001", "1000001"), Verdict::kMismatch, {"1000001"},
       "隣り合う2桁の入れ替え", false},
      {"among the candidates", several, Verdict::kSeveral, {"0600042", "0600001"}, "記入の番号は候補の一つです",
       true},
      {"not among the candidates", several_without, Verdict::kSeveral, {"0600042", "0600001"},
       "記入の番号は候補にありません", false},
      {"town not found", unknown, Verdict::kUnknownAddress, {}, "町域が見つかりません", false},
      {"municipality not found", unknown_municipality, Verdict::kUnknownAddress, {}, "市区町村が見つかりません",
       false},
      {"in neither dataset", no_such_code, Verdict::kNoSuchCode, {"1000001"}, "", false},
      {"not seven digits", not_seven_digits, Verdict::kNoSuchCode, {"1000001"}, "", false},
      {"an office's code at its address", office_fits, Verdict::kOfficeCode, {"1000004"},
       "事業所：日本郵便株式会社（住所が合っています）", true},
      {"an office's code elsewhere", office_elsewhere, Verdict::kOfficeCode, {"1000004"},
       "事業所：日本郵便株式会社（住所が違います。事業所の住所：東京都千代田区大手町２丁目３－１）", false},
      {"the office named", office_by_name, Verdict::kMatch, {"1008799"}, "事業所名で一致", true},
  };
  for (const auto& c : cases) {
    const auto result = tavoru::app::check_code(c.facts);
    // Verdicts are compared through name(), so a failure prints their labels rather than raw enum
    // values.
    EXPECT_EQ(tavoru::app::name(result.verdict), tavoru::app::name(c.verdict)) << c.what;
    EXPECT_EQ(result.fitting_codes, c.fitting) << c.what;
    EXPECT_EQ(result.note, c.note) << c.what;
    EXPECT_EQ(result.fits, c.fits) << c.what;
  }
}

// A typo note is still given when the written code exists in no dataset. Here "1000010" against
// "1000001" exchanges the last two digits.
TEST(ZipcodeCheck, TypoOfACodeInNeitherDataset) {
  CheckFacts facts = address_found("1000010", "1000001");
  facts.in_address_data = false;
  const auto result = tavoru::app::check_code(facts);
  // This label is the one verdict_counts and the CLI output use for kNoSuchCode.
  EXPECT_EQ(tavoru::app::name(result.verdict), "番号なし");
  EXPECT_EQ(result.note, "隣り合う2桁の入れ替え");
}

// verdict_counts pairs each label with its count, joined by " ／ ". The empty label is not counted,
// so five labels give 2 + 1 + 1.
TEST(ZipcodeCheck, SummaryCountsEveryVerdictGiven) {
  EXPECT_EQ(tavoru::app::verdict_counts({"一致", "不一致", "一致", "", "番号なし"}),
            "一致 2 件 ／ 不一致 1 件 ／ 番号なし 1 件");
  // With no verdicts at all, the summary is empty rather than a line of zeros.
  EXPECT_EQ(tavoru::app::verdict_counts({}), "");
}

}  // namespace
