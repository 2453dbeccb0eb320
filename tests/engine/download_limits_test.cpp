// Downloads and unpacking under their limits: size, time, stop requests,
// redirect schemes, conditional requests and the validators file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/dataset/http_download.h"
#include "tavoru_engine/dataset/zip_extract.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LocalHttpServer;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using Pace = LocalHttpServer::Response::Pace;
using Clock = std::chrono::steady_clock;

// Sorted so the result can be compared with a fixed list whatever order the iterator yields; every
// entry counts, so a leftover temporary shows up as an extra name.
std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Searches every request head the server recorded; callers pass a leading \r\n so a match must
// begin a header line rather than sit inside another header's value.
bool any_head_has(const LocalHttpServer& server, const std::string& line) {
  const auto heads = server.request_heads();
  return std::any_of(heads.begin(), heads.end(), [&](const std::string& h) { return h.find(line) != std::string::npos; });
}

// A folder holding the copy of the archive from the last good download.
class Download : public ::testing::Test {
 protected:
  TempDir dir;
  // Every download in these tests writes here, and SetUp first fills it with "previous copy" so
  // failed, stopped or unmodified downloads can be checked for leaving it untouched.
  const std::string target = (dir / "utf_ken_all.zip").string();
  void SetUp() override { testsupport::write_file(target, "previous copy"); }
  // Nothing new, not even a temporary, and the previous copy unchanged.
  void expect_previous_copy_only(const std::string& what) const {
    // Exactly one entry: a partial file or temporary left beside the target fails here even when
    // the target's text still matches.
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"utf_ken_all.zip"}) << what;
    EXPECT_EQ(testsupport::read_file(target), "previous copy") << what;
  }
};

// Each fault must end within 3 s under a 1 s timeout and set none of ok, stopped and not_modified.
// Each must be classed as network whatever its cause, name its limit or scheme in the detail, and
// leave the previous copy alone.
TEST_F(Download, FaultsAreFailuresThatLeaveThePreviousCopy) {
  TempDir site;
  const std::string file_base = testsupport::make_file_site(site.path(), {});
  // 200000 bytes against the 100000-byte limit below, so a file URL is held to the same byte limit
  // as an HTTP one.
  testsupport::write_file(site / "big.zip", std::string(200000, 'z'));
  LocalHttpServer server;
  server.serve("/endless", {200, std::string(4096, 'e'), {}, Pace::endless});
  server.serve("/big", std::string(200000, 'b'));
  server.serve("/trickle", {200, "slow", {}, Pace::trickle});
  // Both redirects lead outside http and https, and the expected detail names the scheme, so they
  // must be refused before any body is fetched.
  server.serve("/to-file", {302, "", {"Location: " + file_base + "/big.zip"}, Pace::whole});
  server.serve("/to-ftp", {302, "", {"Location: ftp://127.0.0.1/big.zip"}, Pace::whole});
  ScopedEnv max_bytes("TAVORU_DOWNLOAD_MAX_BYTES", "100000");
  // One second makes the trickle case fail on time, while the 3 s check below leaves two seconds
  // of slack for every case.
  ScopedEnv timeout("TAVORU_DOWNLOAD_TIMEOUT_SECONDS", "1");
  const struct {
    std::string url;
    const char* detail;  // a part of the error detail
  } cases[] = {
      {server.base_url() + "/endless", "larger than 100000 bytes (TAVORU_DOWNLOAD_MAX_BYTES)"},
      {server.base_url() + "/big", "larger than 100000 bytes (TAVORU_DOWNLOAD_MAX_BYTES)"},
      {file_base + "/big.zip", "larger than 100000 bytes (TAVORU_DOWNLOAD_MAX_BYTES)"},
      {server.base_url() + "/trickle", "longer than 1 s (TAVORU_DOWNLOAD_TIMEOUT_SECONDS)"},
      {server.base_url() + "/to-file", "Protocol \"file\" not supported"},
      {server.base_url() + "/to-ftp", "Protocol \"ftp\" not supported"},
  };
  for (const auto& c : cases) {
    const auto start = Clock::now();
    const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(c.url, target);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << c.url;
    EXPECT_FALSE(result.ok || result.stopped || result.not_modified) << c.url;
    // Size, time and refused-redirect faults share the network kind; only the detail text tells
    // them apart.
    EXPECT_EQ(result.error_kind, tavoru::engine::FailureKind::network) << c.url;
    EXPECT_NE(result.error_detail.find(c.detail), std::string::npos) << c.url << ": " << result.error_detail;
    expect_previous_copy_only(c.url);
  }
  // The same limits bound a download into memory.
  EXPECT_NE(tavoru::engine::download_to_memory(server.base_url() + "/endless").error_detail.find("TAVORU_DOWNLOAD_MAX_BYTES"),
            std::string::npos);
}

// The stall limit comes from DownloadOptions rather than the environment. Part of the body arrives
// first, and the end must still come between 2 s and 2.5 s.
TEST_F(Download, AStallAfterPartOfTheBodyEndsItAtTheStallTimeout) {
  LocalHttpServer server;
  server.serve("/stall", {200, std::string(5000, 's'), {}, Pace::stall});
  tavoru::engine::DownloadOptions options;
  options.stall_timeout_seconds = 2;
  const auto start = Clock::now();
  const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(server.base_url() + "/stall", target, options);
  const auto took = Clock::now() - start;
  EXPECT_GE(took, std::chrono::seconds(2));
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  EXPECT_FALSE(result.ok);
  // Compared whole, so the wording, the seconds and the URL in parentheses are all fixed.
  EXPECT_EQ(result.error_detail, "no data came for 2 s (" + server.base_url() + "/stall)");
  expect_previous_copy_only("stalled");
}

// A body of exactly the limit is accepted, so the limit is inclusive: 1000 bytes under a 1000-byte
// limit succeed.
TEST_F(Download, AWholeBodyWithinTheLimitReplacesTheCopy) {
  LocalHttpServer server;
  server.serve("/exact", std::string(1000, 'n'));
  ScopedEnv max_bytes("TAVORU_DOWNLOAD_MAX_BYTES", "1000");
  const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(server.base_url() + "/exact", target);
  ASSERT_TRUE(result.ok) << result.error_detail;
  EXPECT_EQ(testsupport::read_file(target), std::string(1000, 'n'));
  // Only the target remains, now holding the new body, with nothing left over from writing it.
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"utf_ken_all.zip"});
}

// The stopper requests a stop 300 ms into a trickling transfer; the call must return within 500 ms
// of that moment with stopped set and no detail.
TEST_F(Download, AStopEndsTheTransferAtOnceAndIsNoFailure) {
  LocalHttpServer server;
  server.serve("/trickle", {200, "slow", {}, Pace::trickle});
  std::stop_source stop;
  tavoru::engine::DownloadOptions options;
  options.stop = stop.get_token();
  Clock::time_point stop_time;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Taken before request_stop so the measured gap covers the whole reaction; it is read only
    // after join, which orders this write before that read.
    stop_time = Clock::now();
    stop.request_stop();
  });
  const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(server.base_url() + "/trickle", target, options);
  const auto returned = Clock::now();
  stopper.join();
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error_detail.empty());
  EXPECT_LT(returned - stop_time, std::chrono::milliseconds(500));
  expect_previous_copy_only("stopped");
}

// With previous validators the request carries If-None-Match and If-Modified-Since; a 304 answer
// sets not_modified alone, not ok, and writes nothing.
TEST_F(Download, ConditionalRequestSendsTheValidatorsAnd304WritesNothing) {
  LocalHttpServer server;
  server.serve("/same", {304, "", {}, Pace::whole});
  tavoru::engine::DownloadOptions options;
  options.previous = {"\"5f3a-1c2b4\"", "Mon, 30 Nov 2026 00:00:00 GMT"};
  const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(server.base_url() + "/same", target, options);
  EXPECT_TRUE(result.not_modified);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error_detail.empty());
  EXPECT_TRUE(any_head_has(server, "\r\nIf-None-Match: \"5f3a-1c2b4\""));
  EXPECT_TRUE(any_head_has(server, "\r\nIf-Modified-Since: Mon, 30 Nov 2026 00:00:00 GMT"));
  expect_previous_copy_only("304");
  // A 304 to a request that had nothing to compare is an error.
  EXPECT_EQ(tavoru::engine::download_to_file(server.base_url() + "/same", target).error_kind, tavoru::engine::FailureKind::http);
}

// Run once directly and once through a 301; the validators must come from the final 200 response,
// so the redirect's own ETag never reaches the result.
TEST_F(Download, ANewBodyComesWithItsValidatorsAlsoAfterARedirect) {
  LocalHttpServer server;
  server.serve("/new", {200, "new archive", {"ETag: \"v2\"", "Last-Modified: Tue, 15 Dec 2026 00:00:00 GMT"}, Pace::whole});
  server.serve("/moved", {301, "", {"Location: /new", "ETag: \"redirect\""}, Pace::whole});
  for (const char* path : {"/new", "/moved"}) {
    const tavoru::engine::DownloadResult result = tavoru::engine::download_to_file(server.base_url() + path, target);
    ASSERT_TRUE(result.ok) << path << result.error_detail;
    EXPECT_EQ(result.validators.etag, "\"v2\"") << path;
    EXPECT_EQ(result.validators.last_modified, "Tue, 15 Dec 2026 00:00:00 GMT") << path;
    EXPECT_EQ(testsupport::read_file(target), "new archive") << path;
  }
  // Neither request passed previous validators, so no conditional header was sent on either path.
  EXPECT_FALSE(any_head_has(server, "If-None-Match")) << "no validators, no condition";
}

// A file URL yields no validators and fetches the body even though previous validators were
// supplied.
TEST_F(Download, AFileSiteHasNoValidatorsAndIgnoresThem) {
  TempDir site;
  testsupport::write_file(site / "a.zip", "file archive");
  tavoru::engine::DownloadOptions options;
  options.previous = {"\"v1\"", "Mon, 30 Nov 2026 00:00:00 GMT"};
  const tavoru::engine::DownloadResult result =
      tavoru::engine::download_to_file(testsupport::make_file_site(site.path(), {}) + "/a.zip", target, options);
  ASSERT_TRUE(result.ok) << result.error_detail;
  EXPECT_TRUE(result.validators.empty());
  EXPECT_EQ(testsupport::read_file(target), "file archive");
}

// From an https URL, whatever the case of its scheme, redirects may only lead to https; from http
// or file they may lead to http or https.
TEST(RedirectProtocols, HttpsOnlyEverLeadsToHttps) {
  const struct {
    const char* url;
    std::string expected;
  } cases[] = {
      {"https://www.post.japanpost.jp/a.zip", "https"},
      {"HTTPS://www.post.japanpost.jp/a.zip", "https"},
      {"http://127.0.0.1:8080/a.zip", "http,https"},
      {"file:///srv/mirror/a.zip", "http,https"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::redirect_protocols(c.url), c.expected) << c.url;
}

// A missing file reads as empty validators, and writing puts one header-style line per validator.
// Reading skips unknown lines, accepts CRLF and a lower-case name, and trims spaces around the
// value.
TEST(ValidatorsFile, RoundTripsAndToleratesMissingParts) {
  TempDir dir;
  const std::string path = (dir / "utf_ken_all.zip.validators").string();
  EXPECT_TRUE(tavoru::engine::read_validators(path).empty()) << "no file: an unconditional request";
  const tavoru::engine::Validators both{"W/\"5f3a\"", "Mon, 30 Nov 2026 00:00:00 GMT"};
  ASSERT_TRUE(tavoru::engine::write_validators(path, both, nullptr));
  EXPECT_EQ(testsupport::read_file(path), "ETag: W/\"5f3a\"\nLast-Modified: Mon, 30 Nov 2026 00:00:00 GMT\n");
  const tavoru::engine::Validators read = tavoru::engine::read_validators(path);
  EXPECT_EQ(read.etag, both.etag);
  EXPECT_EQ(read.last_modified, both.last_modified);
  // Only a Last-Modified line is present, with odd case, a double space and a trailing space
  // before CRLF, so etag stays empty.
  testsupport::write_file(path, "something else\r\nlast-modified:  Tue, 15 Dec 2026 00:00:00 GMT \r\n");
  const tavoru::engine::Validators date_only = tavoru::engine::read_validators(path);
  EXPECT_EQ(date_only.etag, "");
  EXPECT_EQ(date_only.last_modified, "Tue, 15 Dec 2026 00:00:00 GMT");
}

// An archive in its own folder, unpacked beside itself.
class Unpack : public ::testing::Test {
 protected:
  TempDir dir;
  // Members are unpacked into the same directory, so files_in lists a.zip along with them.
  const std::string archive = (dir / "a.zip").string();
};

// small.csv is written first and kept. zeros.csv must fail while inflating, leaving no partial
// file, and written lists only the finished member.
TEST_F(Unpack, AMemberInflatingPastTheLimitIsRefusedWhileInflating) {
  // 1 MiB of zeros packs into about a kilobyte.
  testsupport::make_zip(archive, {{"small.csv", "1,2\n"}, {"zeros.csv", std::string(1 << 20, '\0')}});
  // 65536 is far below the 1 MiB zeros.csv inflates to, though its packed size is small, so the
  // limit has to count inflated bytes.
  ScopedEnv limit("TAVORU_UNPACK_MAX_BYTES", "65536");
  const tavoru::engine::ExtractResult result = tavoru::engine::extract_zip(archive, dir.path().string());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error_kind, tavoru::engine::FailureKind::archive);
  EXPECT_NE(result.error_detail.find("more than 65536 bytes (TAVORU_UNPACK_MAX_BYTES) (zeros.csv)"), std::string::npos)
      << result.error_detail;
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"a.zip", "small.csv"})) << "no part of zeros.csv";
  EXPECT_EQ(result.written, std::vector<std::string>{(dir / "small.csv").string()});
}

// Both limits are inclusive, one per member and one over the sum: 40000 and 80000 pass exactly,
// and one byte less on either fails.
TEST_F(Unpack, TheLimitsHoldPerMemberAndInAll) {
  testsupport::make_zip(archive, {{"a.csv", std::string(40000, 'a')}, {"b.csv", std::string(40000, 'b')}});
  const struct {
    std::uint64_t member;
    std::uint64_t total;
    bool ok;
  } cases[] = {
      {40000, 80000, true},    // exactly at both limits
      {39999, 80000, false},   // each member one byte too large
      {40000, 79999, false},   // together one byte too large
  };
  for (const auto& c : cases) {
    // A fresh directory per case, so members from one case never meet the next.
    TempDir out;
    tavoru::engine::ExtractOptions options;
    options.max_member_bytes = c.member;
    options.max_total_bytes = c.total;
    const tavoru::engine::ExtractResult result = tavoru::engine::extract_zip(archive, out.path().string(), options);
    EXPECT_EQ(result.ok, c.ok) << c.member << " " << c.total << " " << result.error_detail;
    // b.csv is the second member, so its full text shows the whole archive was unpacked.
    if (c.ok) {
      EXPECT_EQ(testsupport::read_file(out / "b.csv"), std::string(40000, 'b'));
    }
  }
}

// The stop is requested before the call, so unpacking must end before any member or temporary
// lands in out.
TEST_F(Unpack, AStopEndsTheUnpackingBetweenChunksAndIsNoFailure) {
  testsupport::make_zip(archive, {{"zeros.csv", std::string(1 << 20, '\0')}, {"b.csv", "b"}});
  std::stop_source stop;
  stop.request_stop();
  tavoru::engine::ExtractOptions options;
  options.stop = stop.get_token();
  TempDir out;
  const tavoru::engine::ExtractResult result = tavoru::engine::extract_zip(archive, out.path().string(), options);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.stopped);
  EXPECT_TRUE(result.error_detail.empty());
  EXPECT_TRUE(files_in(out.path()).empty()) << "neither a member nor a temporary";
}

// The acquisition treats a download past a limit as any failed download.
TEST(AcquisitionLimits, AnEndlessBodyFallsBackToThePreviousCopy) {
  TempDir cwd(true);
  testsupport::CapturedLog log;
  LocalHttpServer server;
  // The postal archive path answers with an endless body, so the download fails on the 100000-byte
  // limit set below.
  server.serve(testsupport::kPostalArchivePath, {200, std::string(4096, 'e'), {}, Pace::endless});
  ScopedEnv base("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  ScopedEnv max_bytes("TAVORU_DOWNLOAD_MAX_BYTES", "100000");
  // A previously unpacked file with one row for 1000001; after the download fails the index must
  // be built from it.
  testsupport::write_file("__data/zipcode/previous/KEN_ALL.CSV",
                          "13101,\"100  \",\"1000001\",\"トウキョウト\",\"チヨダク\",\"チヨダ\",\"東京都\",\"千代田区\","
                          "\"前回の千代田\",0,0,0,0,0,0\n");
  const auto index = tavoru::engine::load_postal_code_index("__data", log.logger(), {});
  ASSERT_TRUE(index);
  // The town found is the previous copy's, which shows the fallback was taken.
  EXPECT_EQ(tavoru::engine::find_address(*index, "1000001").address, "東京都千代田区前回の千代田");
  const auto lines = log.lines_without_times();
  ASSERT_GE(lines.size(), 4u);
  // The third and fourth log lines are the failure heading and then URLError, the network kind's
  // word, followed by the download's detail; rfind at position 0 tests only for that prefix.
  EXPECT_EQ(lines[2], "ERROR 「住所の郵便番号データ」をダウンロードできませんでした。");
  EXPECT_EQ(lines[3].rfind("ERROR URLError : the download is larger than 100000 bytes (TAVORU_DOWNLOAD_MAX_BYTES)", 0),
            0u)
      << lines[3];
}

}  // namespace
