// An HTTP server on the loopback address for the online tests. It listens
// on an ephemeral port, answers each request with the next canned reply (or
// with silence),
// records every request, and stops itself after serving its replies, when
// nothing comes for ten seconds, or when it goes out of scope, so a failing
// test cannot hang on it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A whole reply with a status and a body.
inline std::string http_reply(const std::string& body, int status = 200)
{
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class loopback_server {
 public:
  // A reply that never comes: the server reads the request and holds the
  // connection open, saying nothing, until it stops.
  static std::string silence() { return std::string("\0silence", 8); }

  struct request {
    std::string line;     // "GET /path?query HTTP/1.1"
    std::string headers;  // every header line, each ended by CR LF
    std::string body;
  };

  explicit loopback_server(std::vector<std::string> replies) : replies_(std::move(replies))
  {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listen_, 8);
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::pipe2(wake_, O_CLOEXEC);
    thread_ = std::thread([this] { run(); });
  }
  ~loopback_server()
  {
    const char stop = 1;
    [[maybe_unused]] auto written = ::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
  }
  loopback_server(const loopback_server&) = delete;
  loopback_server& operator=(const loopback_server&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<request> requests()
  {
    std::lock_guard guard(lock_);
    return requests_;
  }
  // Everything the server received, as one text.
  std::string received()
  {
    std::string all;
    for (const request& r : requests()) all += r.line + "\r\n" + r.headers + "\r\n" + r.body;
    return all;
  }

  // A port on which nothing listens.
  static int closed_port()
  {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
  }

 private:
  static constexpr int kIdleMilliseconds = 10000;
  static constexpr std::size_t kLargestRequest = std::size_t(8) << 20;

  // False when the wake pipe fired or nothing came in time.
  bool wait_readable(int fd)
  {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    return ::poll(fds, 2, kIdleMilliseconds) > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & POLLIN);
  }
  // Once it stops, connecting is refused at once.
  void run()
  {
    for (const std::string& reply : replies_) {
      if (!wait_readable(listen_)) break;
      const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) break;
      serve(client, reply);
      ::close(client);
    }
    ::close(listen_);
  }
  void serve(int client, const std::string& reply)
  {
    std::string data;
    std::size_t head_end = std::string::npos;
    char buffer[65536];
    auto receive = [&] {
      if (data.size() > kLargestRequest || !wait_readable(client)) return false;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, std::size_t(n));
      return true;
    };
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos)
      if (!receive()) return;
    request r;
    const std::size_t line_end = data.find("\r\n");
    r.line = data.substr(0, line_end);
    r.headers = data.substr(line_end + 2, head_end - line_end);
    std::size_t length = 0;
    std::string lower = r.headers;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (const std::size_t at = lower.find("content-length:"); at != std::string::npos)
      length = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
    if (lower.find("expect: 100-continue") != std::string::npos) send_all(client, "HTTP/1.1 100 Continue\r\n\r\n");
    while (data.size() - head_end - 4 < length)
      if (!receive()) break;
    r.body = data.substr(head_end + 4);
    {
      std::lock_guard guard(lock_);
      requests_.push_back(std::move(r));
    }
    if (reply == silence()) {
      pollfd wake = {wake_[0], POLLIN, 0};
      ::poll(&wake, 1, kIdleMilliseconds);
      return;
    }
    send_all(client, reply);
  }
  static void send_all(int client, const std::string& bytes)
  {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += std::size_t(n);
    }
  }

  std::vector<std::string> replies_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::mutex lock_;
  std::vector<request> requests_;
  std::thread thread_;
};
