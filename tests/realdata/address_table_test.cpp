// The address → postal code table built from the real snapshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_support.h"
#include "tavoru_engine/zip_extract.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace {

using tavoru::AddressRow;

class AddressTableOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    searcher_ = new ZipcodeSearcher();
    const auto result = tavoru::extract_zip((testsupport::data_dir() / "japanpost/utf_ken_all.zip").string(),
                                            dir_->path().string());
    ASSERT_TRUE(result.ok);
    auto lines = searcher_->_read_zipcode_data((dir_->path() / "utf_ken_all.csv").string());
    ASSERT_TRUE(lines);
    searcher_->_process_data(std::move(*lines), true);
  }
  static void TearDownTestSuite() { delete searcher_; }
  static const tavoru::AddressTable& table() { return *searcher_->table(); }
  // Rows whose Address equals the text, in table order.
  static std::vector<const AddressRow*> rows_with_address(std::string_view address) {
    std::vector<const AddressRow*> out;
    for (const AddressRow& row : table().rows()) {
      if (row.Address == address) out.push_back(&row);
    }
    return out;
  }
  static inline testsupport::TempDir* dir_ = new testsupport::TempDir();
  static inline ZipcodeSearcher* searcher_ = nullptr;
};

TEST_F(AddressTableOnRealData, RowCount) { EXPECT_EQ(table().size(), 131370u); }

}  // namespace
