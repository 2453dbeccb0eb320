// Postal code → address lookups on the real snapshot of the address data.
#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/zipcode_searcher.h"

namespace {

class ZipToAddressOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cwd_ = new testsupport::TempDir(true);
    testsupport::TempDir site;
    testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site.path()));
    searcher_ = new ZipcodeSearcher();
    ASSERT_TRUE(searcher_->download_data(false, "__data"));
  }
  static void TearDownTestSuite() {
    delete searcher_;
    delete cwd_;
  }
  static testsupport::TempDir* cwd_;
  static ZipcodeSearcher* searcher_;
};
testsupport::TempDir* ZipToAddressOnRealData::cwd_ = nullptr;
ZipcodeSearcher* ZipToAddressOnRealData::searcher_ = nullptr;

TEST_F(ZipToAddressOnRealData, LooksUpCodesInEveryWrittenForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"100-0001", "東京都千代田区千代田"},
      {"〒１００-０００１", "東京都千代田区千代田"},
      {"１０００００１", "東京都千代田区千代田"},
      {" 100 0001 ", "東京都千代田区千代田"},
      {"0600000", "北海道札幌市中央区以下に掲載がない場合"},
      // A town area published with a bracketed list keeps it, with full-width brackets.
      {"0600042", "北海道札幌市中央区大通西（１〜１９丁目）"},
      {"", "---"},
      {"100", "---"},
      {"10000011", "---"},
      {"9999999", "---"},
  };
  for (const auto& [code, expected] : cases) {
    EXPECT_EQ(searcher_->get_address_from_zipcode(code), expected) << code;
  }
}

TEST_F(ZipToAddressOnRealData, ACodeOfSeveralRecordsIsAmbiguous) {
  // 452-0961 is published for dozens of records.
  EXPECT_EQ(searcher_->get_address_from_zipcode("452-0961"), "***");
}

TEST(ZipToAddressWithoutTable, AlwaysNotFound) {
  ZipcodeSearcher searcher;
  EXPECT_EQ(searcher.get_address_from_zipcode("1000001"), "---");
}

}  // namespace
