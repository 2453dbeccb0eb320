/*
 * Checks that insert_or_remove_hyphen rewrites only the zipcode column of an address list. It adds
 * or drops the hyphen only in codes with the 3-then-4 digit shape, leaves the other columns shared
 * and the input list unchanged, and logs one INFO line for each call.
 */
#include "app/list/hyphen.h"

#include <gtest/gtest.h>

#include "list_test_util.h"
#include "support/test_support.h"

namespace {

using namespace tavoru::app;
using listtest::numbered;

// Removal strips the ASCII, long-vowel, full-width and spaced dashes, and insertion leaves a code
// that already has any of them alone. Full-width digits stay full-width but get an ASCII hyphen. A
// 〒 prefix, wrong digit counts or extra dashes leave the text as it was in both directions.
TEST(InsertOrRemoveHyphen, ConvertsOnlyCodesOfTheRightShape) {
  struct Case {
    std::string code, inserted, removed;
  } cases[] = {
      {"1000001", "100-0001", "1000001"},
      {"100-0001", "100-0001", "1000001"},
      {"100ー0001", "100ー0001", "1000001"},
      {"100 - 0001", "100 - 0001", "1000001"},
      {"１００－０００１", "１００－０００１", "１０００００１"},
      {"１０００００１", "１００-０００１", "１０００００１"},
      {"〒100-0001", "〒100-0001", "〒100-0001"},
      {"12345", "12345", "12345"},
      {"---", "---", "---"},
      {"***", "***", "***"},
      {"", "", ""},
      {"100-00012", "100-00012", "100-00012"},
      {"1000-0001", "1000-0001", "1000-0001"},
      {"100-0-0001", "100-0-0001", "100-0-0001"},
      {"10000001", "10000001", "10000001"},
  };
  std::vector<std::string> codes, inserted, removed;
  for (const auto& c : cases) {
    codes.push_back(c.code);
    inserted.push_back(c.inserted);
    removed.push_back(c.removed);
  }
  const AddressList list = numbered({{"zipcode", codes}, {"address", std::vector<std::string>(codes.size(), "a")}});
  testsupport::CapturedLog log;
  const AddressList with = insert_or_remove_hyphen(list, true, log.logger());
  const AddressList without = insert_or_remove_hyphen(list, false, log.logger());
  EXPECT_EQ(with.column("zipcode"), inserted);
  EXPECT_EQ(without.column("zipcode"), removed);
  // shared_column is compared rather than column, so the untouched address column is expected to
  // be the same object as the input's, not just equal text.
  EXPECT_EQ(with.shared_column("address"), list.shared_column("address")) << "other columns are untouched";
  EXPECT_EQ(with.column_names(), list.column_names());
  EXPECT_EQ(list.column("zipcode"), codes) << "the list handed in is not changed";
  // Lines come in call order, insert then remove, with the time masked as [T].
  EXPECT_EQ(log.lines_without_times(), (std::vector<std::string>{"INFO すべての郵便番号にハイフンを入れました。[T]",
                                                                  "INFO すべての郵便番号からハイフンを削除しました。[T]"}));
}

}  // namespace
