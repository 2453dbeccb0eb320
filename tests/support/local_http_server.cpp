/*
 * Runs a small HTTP server on the loopback address for tests, handling one connection at a time.
 * The constructor binds a port the kernel picks and starts a thread running run(). run() accepts a
 * connection, reads the request head, records its path and head, picks the stored route or a 404,
 * and passes it to answer(), which writes it at the chosen pace through send_all(). serve() may be
 * called while that thread runs, so routes_, requests_ and request_heads_ are shared under mutex_.
 * The destructor sets stop_, and the accept loop and the send loops check it at least every 50 ms
 * poll, so join() returns even while a body is still being sent.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

LocalHttpServer::LocalHttpServer() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_fd_ < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel for a free port, which getsockname reads back, so several servers never
  // compete for a fixed number.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  // port_ is set before the thread starts and before any caller can ask for base_url().
  port_ = ntohs(addr.sin_port);
  ::listen(listen_fd_, 16);
  // The thread starts last because run() reads listen_fd_, which must already be listening.
  thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
  // stop_ is set first so that run() and any send loop in answer() leave within one poll timeout;
  // the join happens before the close, so the thread never polls a closed descriptor.
  stop_ = true;
  thread_.join();
  ::close(listen_fd_);
}

void LocalHttpServer::serve(const std::string& path, Response response) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A second call for the same path replaces the first; run() copies the response under the lock,
  // so the change applies from the next connection.
  routes_[path] = std::move(response);
}

void LocalHttpServer::serve(const std::string& path, const std::string& body, int status) {
  // A plain body sent once with its Content-Length and no extra headers.
  serve(path, Response{status, body, {}, Response::Pace::whole});
}

std::string LocalHttpServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LocalHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy, so callers can read it while the server thread keeps appending.
  return requests_;
}

std::vector<std::string> LocalHttpServer::request_heads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return request_heads_;
}

// False once the client has gone or the server is stopping.
bool LocalHttpServer::send_all(int fd, std::string_view bytes) const {
  while (!bytes.empty()) {
    if (stop_) return false;
    pollfd pfd{fd, POLLOUT, 0};
    // A poll that times out loops back to the stop_ check, so a client that never reads holds this
    // loop only until the server stops.
    if (::poll(&pfd, 1, 50) <= 0) continue;
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // test process; a partial send just drops the bytes sent from the view.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void LocalHttpServer::answer(int fd, const Response& response) const {
  // Only 200 is labelled "OK"; any other status is labelled "Error". Every reply claims
  // application/zip.
  std::string head = "HTTP/1.0 " + std::to_string(response.status) + (response.status == 200 ? " OK" : " Error") +
                     "\r\nContent-Type: application/zip\r\nConnection: close\r\n";
  // Only whole sends a length; with the other paces the client can only learn the end from the
  // connection closing.
  if (response.pace == Response::Pace::whole) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  for (const std::string& header : response.headers) head += header + "\r\n";
  head += "\r\n";
  switch (response.pace) {
    case Response::Pace::whole:
      // In one piece: a separate small head would wait for the client's delayed acknowledgement.
      send_all(fd, head + response.body);
      break;
    case Response::Pace::endless:
      if (!send_all(fd, head)) break;
      // Repeats the body until a send fails, when the client has gone or the server is stopping.
      while (send_all(fd, response.body)) {
      }
      break;
    case Response::Pace::stall:
      if (!send_all(fd, head + response.body)) break;
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      break;
    case Response::Pace::trickle:
      if (!send_all(fd, head)) break;
      // i modulo the body size walks the body one byte at a time and wraps around: for "ab" it
      // sends a, b, a, b and so on.
      for (std::size_t i = 0; send_all(fd, std::string_view(response.body).substr(i % response.body.size(), 1)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      break;
  }
}

void LocalHttpServer::run() {
  while (!stop_) {
    pollfd pfd{listen_fd_, POLLIN, 0};
    if (::poll(&pfd, 1, 50) <= 0) continue;
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::string request;
    char buf[4096];
    // Reads until the blank line that ends the head, or until the peer closes or fails; any
    // request body is left unread.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // The path is the text between the first and second spaces: "GET /x.zip HTTP/1.1" gives
    // "/x.zip"; with no space at all the path is empty.
    const auto sp1 = request.find(' ');
    const auto sp2 = request.find(' ', sp1 + 1);
    const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    Response response{404, "not found", {}, Response::Pace::whole};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The request is recorded under the same lock as the lookup, whether or not a route matches.
      requests_.push_back(path);
      request_heads_.push_back(request.substr(0, request.find("\r\n\r\n")));
      if (const auto it = routes_.find(path); it != routes_.end()) response = it->second;
    }
    // Sent outside the lock, so a long or endless answer does not block serve() or requests().
    answer(fd, response);
    ::close(fd);
  }
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // Remembers any earlier value so the destructor can restore it; without one, the destructor
  // unsets the variable.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    ::setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace testsupport
