#pragma once
// Fetching a URL with libcurl: https (normal certificate verification, never
// switched off), http and file URLs. Redirects are followed from https to
// https only, from http to http or https, never to any other scheme. Every
// transfer is bounded: 20 s to connect, 20 s for any stall, an overall time
// limit and a size limit (settings below), and a stop request ends it within
// a fraction of a second.
//
// Conditional requests: the validators (ETag, Last-Modified) of the copy the
// caller keeps go out as If-None-Match / If-Modified-Since; a 304 answer means
// that copy is current and nothing is written. file:// URLs have no validators.
#include <cstdint>
#include <stop_token>
#include <string>

#include "tavoru_engine/logging.h"

namespace tavoru::engine {

// What an http(s) server said identifies a body, kept to ask later whether it changed.
struct Validators {
  std::string etag;           // ETag as sent, quotes included
  std::string last_modified;  // Last-Modified as sent (an HTTP date)
  bool empty() const { return etag.empty() && last_modified.empty(); }
};

// Exactly one of ok, not_modified and stopped is true, or none when the
// download failed (error_kind and error_detail then say why). Only a failure
// is for the user to read about.
struct DownloadResult {
  bool ok = false;            // the whole body arrived
  bool not_modified = false;  // 304: the copy the validators describe is current; nothing written
  bool stopped = false;       // the stop request ended the transfer; nothing written
  bool not_found = false;     // failed: the server answered 404 (or the file:// path does not exist)
  std::string body;           // download_to_memory only, when ok
  Validators validators;      // when ok: the new body's, to send with the next request
  FailureKind error_kind = FailureKind::network;
  std::string error_detail;
};

struct DownloadOptions {
  long connect_timeout_seconds = 20;
  long stall_timeout_seconds = 20;
  // TAVORU_DOWNLOAD_TIMEOUT_SECONDS: the whole transfer, redirects included.
  long total_timeout_seconds = default_total_timeout_seconds();
  // TAVORU_DOWNLOAD_MAX_BYTES: the published archives are a few MiB.
  std::uint64_t max_bytes = default_max_bytes();
  Validators previous;  // of the copy the caller keeps; empty: an unconditional request
  std::stop_token stop;

  static long default_total_timeout_seconds();
  static std::uint64_t default_max_bytes();
};

DownloadResult download_to_memory(const std::string& url, const DownloadOptions& options = {});

// Streams the body into a temporary file beside file_path, renamed over it
// only when whole; any other outcome leaves file_path as it was.
DownloadResult download_to_file(const std::string& url, const std::string& file_path,
                                const DownloadOptions& options = {});

// The schemes a redirect from url may lead to, in libcurl's list form:
// "https" from an https address, "http,https" from any other.
const char* redirect_protocols(const std::string& url);

// A validators file keeps the validators of a downloaded archive beside it
// (e.g. "utf_ken_all.zip.validators"). It is UTF-8 text, one header per line,
// as the server sent it; either line may be missing:
//   ETag: "5f3a-1c2b4"
//   Last-Modified: Mon, 30 Nov 2026 00:00:00 GMT
// Reading a missing or unreadable file gives empty validators (an
// unconditional request); unknown lines are ignored.
Validators read_validators(const std::string& path);
// Written atomically; false with a description in error when it could not be.
bool write_validators(const std::string& path, const Validators& validators, std::string* error);

}  // namespace tavoru::engine
