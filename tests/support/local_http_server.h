#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for download tests: serves fixed bodies
// by path, 404 for everything else. A body may also run on without end, at
// full speed or a byte at a time, to try the limits of the client.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  struct Response {
    enum class Pace {
      whole,    // the body once, with its Content-Length
      endless,  // the body over and over without end, as fast as the client reads
      trickle,  // the body over and over without end, one byte every 50 ms
      stall,    // the body once, without its length, and then nothing, the connection held open
    };
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // more "Name: value" lines
    Pace pace = Pace::whole;
  };
  void serve(const std::string& path, Response response);
  void serve(const std::string& path, const std::string& body, int status = 200);
  // http://127.0.0.1:PORT
  std::string base_url() const;
  // The paths requested so far, in order.
  std::vector<std::string> requests() const;
  // The request line and headers of each request so far, in order.
  std::vector<std::string> request_heads() const;

 private:
  void run();
  void answer(int fd, const Response& response) const;
  bool send_all(int fd, std::string_view bytes) const;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requests_;
  std::vector<std::string> request_heads_;
  std::thread thread_;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace testsupport
