#pragma once
// The HTTP client of the online services: GET by full address, POST of a
// form (URL-encoded, or multipart with file parts), and the reply read into
// a caller's buffer. Every call is synchronous on its caller's thread.
//
// Requests go over HTTPS with the peer's certificate and host name checked,
// or over plain HTTP to the loopback address only; a proxy comes from the
// environment; connecting and the whole transfer have time limits; a
// transfer that ends early fails. Any complete HTTP reply counts as a
// reply: its body is what the server said. A quit request (the desktop's,
// seen in the event queue, which stays there for the message loop) aborts a
// transfer at once; requests are made on the main thread. Downloads (a
// file's length and its body, below) may run on any thread: they end on
// their own stop request instead of the desktop's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct user_account;

// A POST form. A file part with a size of 0 names a file on disk by `path`
// and goes under its base name; otherwise it sends `size` bytes from `data`,
// under its field name as the file name.
struct http_form_t {
  struct file_part {
    std::string name;
    std::string path;
    const void* data = nullptr;
    std::size_t size = 0;
  };
  struct field {
    std::string name;
    std::string value;
  };
  std::vector<file_part> files;
  std::vector<field> fields;
};

// Where a download's body goes: `write` takes each piece as it comes (false
// stops the transfer), and `stopped` is asked while the transfer runs, at
// least once a second (true stops it). Both run on the downloading thread.
struct http_download_sink {
  std::function<bool(const char* data, std::size_t size)> write;
  std::function<bool()> stopped;
};

class http_connection_t {
 public:
  // Opens the session and enters the list of live connections.
  http_connection_t();
  ~http_connection_t();
  http_connection_t(const http_connection_t&) = delete;
  http_connection_t& operator=(const http_connection_t&) = delete;

  // Ends the session and leaves the list; later requests fail.
  void close();
  // False when no request can be attempted.
  bool online() const { return session_ != nullptr; }
  // The account goes with the following requests as HTTP Basic
  // credentials, never in the address.
  void use_account(const user_account& account);
  // Bounds each following request as a whole (connecting and the reply) to
  // this many seconds, in place of the longer standard limits.
  void limit_time(long seconds) { time_limit_ = seconds; }
  // True when a reply came whole.
  bool get(const std::string& address);
  // Why the last request failed (a libcurl result code); 0 after success.
  int last_error() const { return error_; }

 private:
  friend bool http_post(http_connection_t&, const std::string&, const http_form_t&);
  friend bool http_read(http_connection_t&, void*, std::size_t, std::size_t*);
  friend bool http_download(http_connection_t&, const std::string&, const http_download_sink&, std::int64_t*);
  friend bool http_content_length(http_connection_t&, const std::string&, std::int64_t*);
  bool perform(const std::string& address, const std::string* body, const std::vector<std::string>& headers);
  // A download's GET (with a sink) or HEAD (without one).
  bool fetch(const std::string& address, const http_download_sink* sink, std::int64_t* length);
  // The options every request shares; false when the address is refused.
  bool prepare(const std::string& address);

  void* session_ = nullptr;
  std::string user_, password_;
  std::string reply_;
  std::size_t read_ = 0;
  bool replied_ = false;
  int error_ = 0;
  long time_limit_ = 0;
};

// Sends the form to the address. Without file parts the body is
// "name=value" pairs, URL-encoded and joined by "&", at most 2,084
// characters. With file parts it is multipart; a file that cannot be read,
// or a field or file name holding CR, LF or a double quote, fails before
// anything is sent. True when the reply came whole; read it with
// `http_read`.
bool http_post(http_connection_t& connection, const std::string& address, const http_form_t& form);

// The next bytes of the last reply, at most `size`; `read` gets their
// count. Without a buffer or with a size of 0, `read` gets the count of
// bytes still unread. False when no reply came.
bool http_read(http_connection_t& connection, void* buffer, std::size_t size, std::size_t* read);

// A GET whose body goes to the sink piece by piece instead of into the
// reply, for files of any size: the whole has no time limit, but a transfer
// that brings nothing for half a minute fails, and so does a reply whose
// status is an error (400 and above). True when the body came whole;
// `length` gets the length the reply declared, -1 when it declared none.
bool http_download(http_connection_t& connection, const std::string& address, const http_download_sink& sink,
                   std::int64_t* length);

// A HEAD request: `length` gets the length the reply declares for the
// body, -1 when it declares none. False when no reply came or its status is
// an error.
bool http_content_length(http_connection_t& connection, const std::string& address, std::int64_t* length);

// The number of connections opened and not yet closed.
std::size_t live_http_connections();
