// Postal code → address lookups on the real snapshot of the address data.
#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/datasets.h"

namespace {

class ZipToAddressOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cwd_ = new testsupport::TempDir(true);
    testsupport::TempDir site;
    testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site.path()));
    index_ = tavoru::engine::load_postal_code_index("__data", {}, {});
    ASSERT_NE(index_, nullptr);
  }
  static void TearDownTestSuite() {
    index_.reset();
    delete cwd_;
  }
  // The address as a list cell writes it.
  static std::string address_of(const char* zipcode) {
    const auto r = tavoru::engine::find_address(*index_, zipcode);
    if (r.outcome == tavoru::engine::Outcome::not_found) return "---";
    if (r.outcome == tavoru::engine::Outcome::several) return "***";
    return r.address;
  }
  static inline testsupport::TempDir* cwd_ = nullptr;
  static inline std::shared_ptr<const tavoru::engine::PostalCodeIndex> index_;
};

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
    EXPECT_EQ(address_of(code), expected) << code;
  }
}

TEST_F(ZipToAddressOnRealData, ACodeOfSeveralRecordsIsAmbiguous) {
  // 452-0961 is published for dozens of records.
  EXPECT_EQ(address_of("452-0961"), "***");
}

}  // namespace
