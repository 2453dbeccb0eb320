#include "tavoru_engine/http_download.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tavoru::engine {

namespace {

void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl's write callback: returning size * count tells libcurl every byte was taken; any other
// value would abort the transfer.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

DownloadResult download_to_memory(const std::string& url, const DownloadOptions& options) {
  global_init_once();
  DownloadResult result;
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) {
    result.error_kind = FailureKind::network;
    result.error_detail = "cannot initialise the HTTP client";
    return result;
  }
  // libcurl writes a more specific message here, and it is appended after the generic code text
  // when it is not empty.
  char error_buffer[CURL_ERROR_SIZE] = {};
  std::string body;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only these schemes may be fetched at all; the redirect list below narrows that further.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may never turn a web download into a local file read.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_seconds);
  // Together with LOW_SPEED_TIME, a transfer slower than 1 byte per second for
  // stall_timeout_seconds is aborted, so a stall is caught at any point in the transfer, not only
  // while connecting.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.stall_timeout_seconds);
  // Stops libcurl from using signals for its timeouts, as libcurl requires when it runs in a
  // multi-threaded program.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "TAVORU/" TAVORU_VERSION);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);

  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    result.not_found = code == CURLE_FILE_COULDNT_READ_FILE;
    result.error_kind = FailureKind::network;
    result.error_detail = std::string(curl_easy_strerror(code)) + (error_buffer[0] ? ": " : "") + error_buffer +
                          " (" + url + ")";
    return result;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Any status under 400 counts as success, so the body is returned as it was received.
  if (status >= 400) {
    result.not_found = status == 404;
    result.error_kind = FailureKind::http;
    result.error_detail = "HTTP Error " + std::to_string(status) + " (" + url + ")";
    return result;
  }
  result.ok = true;
  result.body = std::move(body);
  return result;
}

}  // namespace tavoru::engine
