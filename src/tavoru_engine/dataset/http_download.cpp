/*
 * Downloads a URL through libcurl into memory or a staged file, with conditional requests and
 * limits on time, size and stalls. transfer configures one easy handle whose write and header
 * callbacks share a Transfer record: take_body counts bytes against max_bytes and routes them to
 * the string or the file, and take_header keeps the last HTTP response's validators and the time
 * of the latest bytes. perform drives the handle until it finishes or a stop, the deadline or a
 * stall ends it, and transfer maps those flags, libcurl's code and the response status to a
 * DownloadResult.
 */
#include "tavoru_engine/dataset/http_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "tavoru_engine/env_setting.h"
#include "tavoru_engine/files/atomic_file.h"
#include "tavoru_engine/files/staged_file.h"

#include "tavoru_version.h"

namespace tavoru::engine {

namespace {

using Clock = std::chrono::steady_clock;

// call_once makes the global setup run a single time per process even when downloads start from
// several threads.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Deleters for unique_ptr, so each libcurl handle and header list is released on every return
// path.
struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiCleanup {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListCleanup {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The value of a "Name: value" line when it names that header, without the
// surrounding blanks and line end.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name) {
  // The name must be followed directly by ':'; "ETagX: 1" or a bare "ETag" gives nothing.
  if (!starts_with_ignoring_case(line, name) || line.size() == name.size() || line[name.size()] != ':') {
    return std::nullopt;
  }
  line.remove_prefix(name.size() + 1);
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string_view();
  // Trims trailing blanks and CR/LF: for the line ETag: "a1" followed by CRLF the value is "a1"
  // with its quotes.
  return line.substr(first, line.find_last_not_of(" \t\r\n") + 1 - first);
}

void take_validator(std::string_view line, Validators& validators) {
  if (const auto etag = header_value(line, "ETag")) validators.etag = *etag;
  if (const auto date = header_value(line, "Last-Modified")) validators.last_modified = *date;
}

// Where the body goes and what stopped it early; exactly one of file and body is set.
struct Transfer {
  const DownloadOptions& options;
  StagedFile* file = nullptr;
  std::string* body = nullptr;
  std::uint64_t received = 0;
  bool too_large = false;
  bool write_failed = false;
  bool http_response = false;
  Validators validators{};
  // When the last bytes came; none yet before the first.
  std::optional<Clock::time_point> last_bytes{};
};

// Returning fewer bytes than given makes libcurl abort the transfer, which is how both the size
// limit and a failed file write stop it.
std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t.last_bytes = Clock::now();
  // Counted here, not trusted from Content-Length: a body may run on without end.
  if (t.received + n > t.options.max_bytes) {
    t.too_large = true;
    return 0;
  }
  t.received += n;
  // transfer's callers set exactly one of body and file, so a null body means the staged file gets
  // the chunk.
  if (t.body != nullptr) {
    t.body->append(data, n);
  } else if (!t.file->write({data, n})) {
    t.write_failed = true;
    return 0;
  }
  return n;
}

std::size_t take_header(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  t.last_bytes = Clock::now();
  const std::string_view line(data, size * count);
  // Each response of a redirect chain has its own headers; the last one counts.
  // file:// makes up a Last-Modified header of its own, which is no validator.
  if (line.starts_with("HTTP/")) {
    t.validators = {};
    t.http_response = true;
  } else if (t.http_response) {
    take_validator(line, t.validators);
  }
  return size * count;
}

DownloadResult failure(FailureKind kind, std::string detail) {
  DownloadResult result;
  result.error_kind = kind;
  result.error_detail = std::move(detail);
  return result;
}

// Runs the transfer on a multi handle so that a stop request can wake the
// wait for data at once instead of at the next timer.
// libcurl's own stall check averages the speed over several seconds, so
// after part of a body it ends a stall seconds late; here the stall counts
// from the last bytes received. Before the first, libcurl's check stands.
CURLcode perform(CURL* c, const DownloadOptions& options, const Transfer& t, bool& stopped, bool& timed_out,
                 bool& stalled) {
  // The easy handle goes on a multi handle of its own for this one transfer and is removed before
  // returning, so transfer can still read its response code.
  std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi.get(), c);
  // While this callback is registered, a stop request calls curl_multi_wakeup, which cuts short
  // the curl_multi_poll wait below.
  std::stop_callback wake(options.stop, [&multi] { curl_multi_wakeup(multi.get()); });
  const auto deadline = Clock::now() + std::chrono::seconds(options.total_timeout_seconds);
  CURLcode code = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      int left = 0;
      // The transfer's result comes from its CURLMSG_DONE message; without one, code stays
      // CURLE_OK.
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
      }
      break;
    }
    stopped = options.stop.stop_requested();
    const auto now = Clock::now();
    timed_out = now >= deadline;
    // With stall_timeout_seconds 20, the loop ends 20 s after the last chunk even if earlier bytes
    // keep libcurl's average speed up.
    stalled = t.last_bytes && now - *t.last_bytes >= std::chrono::seconds(options.stall_timeout_seconds);
    if (stopped || timed_out || stalled) break;
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // The wait is clamped to 1 to 250 ms: never zero, so the loop does not spin, and short enough
    // that the stop, deadline and stall checks run at least four times a second; with 90 ms left
    // before the deadline it waits 90 ms.
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::clamp<long long>(remaining.count(), 1, 250)),
                    nullptr);
  }
  curl_multi_remove_handle(multi.get(), c);
  return code;
}

DownloadResult transfer(const std::string& url, const DownloadOptions& options, StagedFile* file, std::string* body) {
  global_init_once();
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return failure(FailureKind::network, "cannot initialise the HTTP client");
  char error_buffer[CURL_ERROR_SIZE] = {};
  Transfer t{.options = options, .file = file, .body = body};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may never turn a web download into a local file read, nor an https download into plain http.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, redirect_protocols(url));
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_seconds);
  // One byte per second over stall_timeout_seconds is libcurl's own stall check, the one that
  // applies before the first bytes arrive.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.stall_timeout_seconds);
  // A body announced as too large is refused before its first byte.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "TAVORU/" TAVORU_VERSION);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, take_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, take_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  std::unique_ptr<curl_slist, ListCleanup> headers;
  const auto add_header = [&headers](const std::string& line) {
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  };
  if (!options.previous.etag.empty()) add_header("If-None-Match: " + options.previous.etag);
  if (!options.previous.last_modified.empty()) add_header("If-Modified-Since: " + options.previous.last_modified);
  // Without validators headers stays null and the request is unconditional.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  bool stopped = false;
  bool timed_out = false;
  bool stalled = false;
  const CURLcode code = perform(c, options, t, stopped, timed_out, stalled);
  // The checks run in a fixed order (stop, timeout, stall, size, write failure, libcurl error,
  // status), so a stop wins even if the body was also too large.
  if (stopped) {
    DownloadResult result;
    result.stopped = true;
    return result;
  }
  if (timed_out) {
    return failure(FailureKind::network, "the download took longer than " + std::to_string(options.total_timeout_seconds) +
                                   " s (TAVORU_DOWNLOAD_TIMEOUT_SECONDS) (" + url + ")");
  }
  if (stalled) {
    return failure(FailureKind::network, "no data came for " + std::to_string(options.stall_timeout_seconds) + " s (" +
                                             url + ")");
  }
  // Either the counted body passed max_bytes, or libcurl refused an announced length above
  // MAXFILESIZE_LARGE.
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return failure(FailureKind::network, "the download is larger than " + std::to_string(options.max_bytes) +
                                   " bytes (TAVORU_DOWNLOAD_MAX_BYTES) (" + url + ")");
  }
  if (t.write_failed) return failure(FailureKind::file, file->error());
  if (code != CURLE_OK) {
    DownloadResult result = failure(FailureKind::network, std::string(curl_easy_strerror(code)) +
                                                    (error_buffer[0] ? ": " : "") + error_buffer + " (" + url + ")");
    result.not_found = code == CURLE_FILE_COULDNT_READ_FILE;
    return result;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A 304 means not modified only when validators were sent; an unasked-for 304 falls through to
  // the HTTP error below.
  if (status == 304 && !options.previous.empty()) {
    DownloadResult result;
    result.not_modified = true;
    return result;
  }
  if (status >= 400 || status == 304) {
    DownloadResult result = failure(FailureKind::http, "HTTP Error " + std::to_string(status) + " (" + url + ")");
    result.not_found = status == 404;
    return result;
  }
  // Any other status below 400 is success; redirects have already been followed by libcurl.
  DownloadResult result;
  result.ok = true;
  result.validators = std::move(t.validators);
  return result;
}

}  // namespace

long DownloadOptions::default_total_timeout_seconds() {
  return static_cast<long>(positive_setting("TAVORU_DOWNLOAD_TIMEOUT_SECONDS", 120));
}

std::uint64_t DownloadOptions::default_max_bytes() {
  // 64 << 20 is 64 MiB, the fallback passed for TAVORU_DOWNLOAD_MAX_BYTES.
  return positive_setting("TAVORU_DOWNLOAD_MAX_BYTES", std::uint64_t{64} << 20);
}

DownloadResult download_to_memory(const std::string& url, const DownloadOptions& options) {
  std::string body;
  DownloadResult result = transfer(url, options, nullptr, &body);
  // The body is handed over only on success; whatever part arrived before a failure is dropped.
  if (result.ok) result.body = std::move(body);
  return result;
}

DownloadResult download_to_file(const std::string& url, const std::string& file_path,
                                const DownloadOptions& options) {
  StagedFile file(file_path);
  if (!file.ok()) return failure(FailureKind::file, file.error());
  DownloadResult result = transfer(url, options, &file, nullptr);
  // commit is called only after a whole body, and a failed commit turns the success into a file
  // failure.
  if (result.ok && !file.commit()) return failure(FailureKind::file, file.error());
  return result;
}

const char* redirect_protocols(const std::string& url) {
  return starts_with_ignoring_case(url, "https:") ? "https" : "http,https";
}

Validators read_validators(const std::string& path) {
  Validators validators;
  std::string text;
  if (!read_whole_file(path, text, nullptr)) return validators;
  std::string_view rest = text;
  // Each line is tried against both header names; a last line without a newline is still read, and
  // header_value trims a trailing CR.
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    take_validator(rest.substr(0, end), validators);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return validators;
}

bool write_validators(const std::string& path, const Validators& validators, std::string* error) {
  std::string text;
  // Empty validators write an empty file, which reads back as empty validators.
  if (!validators.etag.empty()) text += "ETag: " + validators.etag + "\n";
  if (!validators.last_modified.empty()) text += "Last-Modified: " + validators.last_modified + "\n";
  return write_file_atomically(path, text, error);
}

}  // namespace tavoru::engine
