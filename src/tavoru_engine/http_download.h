#pragma once
// Fetching a URL into memory with libcurl: https (normal certificate
// verification, never switched off), http and file URLs; redirects followed
// (to http/https only); 20 s to connect and 20 s for any stall in the transfer.
#include <string>

#include "tavoru_engine/logging.h"

namespace tavoru::engine {

struct DownloadResult {
  bool ok = false;
  bool not_found = false;  // the server answered 404 (or the file:// path does not exist)
  std::string body;        // the whole body, only when ok
  FailureKind error_kind = FailureKind::network;
  std::string error_detail;
};

struct DownloadOptions {
  long connect_timeout_seconds = 20;
  long stall_timeout_seconds = 20;
};

DownloadResult download_to_memory(const std::string& url, const DownloadOptions& options = {});

}  // namespace tavoru::engine
