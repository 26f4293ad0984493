#include "foundation/http_client.h"

#include "foundation/curl_library.h"
#include "foundation/file_layer.h"
#include "foundation/user_account.h"
#include "foundation/utf_text.h"
#include "foundation/web_address.h"
#include "foundation/web_encoding.h"
#include "platform/quit_event.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 60;
// A download fails once it has brought less than a byte a second for this
// long.
constexpr long kStalledDownloadSeconds = 30;
constexpr long kMostRedirects = 5;
// Every reply the game reads is a few kilobytes; a larger one is cut here.
constexpr std::size_t kReplyLimit = std::size_t(1) << 20;
// The longest URL-encoded form body.
constexpr std::size_t kFormBodyLimit = 2084;

std::mutex& list_lock()
{
  static std::mutex lock;
  return lock;
}
std::vector<http_connection_t*>& live_list()
{
  static std::vector<http_connection_t*> list;
  return list;
}

std::size_t keep_reply(char* data, std::size_t size, std::size_t count, void* target)
{
  auto& reply = *static_cast<std::string*>(target);
  const std::size_t bytes = size * count;
  reply.append(data, std::min(bytes, kReplyLimit - std::min(reply.size(), kReplyLimit)));
  return bytes;
}

// Called by libcurl while a transfer runs (at least once a second while it
// waits): a quit request ends the transfer. The queue is looked at no more
// than every 50 ms, however often data comes.
int abort_on_quit(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
  static std::chrono::steady_clock::time_point last;
  const auto now = std::chrono::steady_clock::now();
  if (now - last < std::chrono::milliseconds(50)) return 0;
  last = now;
  return quit_event_waiting() ? 1 : 0;
}

std::size_t to_sink(char* data, std::size_t size, std::size_t count, void* target)
{
  const auto& sink = *static_cast<const http_download_sink*>(target);
  const std::size_t bytes = size * count;
  return sink.write(data, bytes) ? bytes : 0;
}

int stop_on_request(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
  const auto* sink = static_cast<const http_download_sink*>(target);
  return sink && sink->stopped && sink->stopped() ? 1 : 0;
}

bool safe_in_part_header(const std::string& text) { return text.find_first_of("\r\n\"") == std::string::npos; }

std::string multipart_boundary()
{
  char text[48];
  std::snprintf(text, sizeof text, "---------------------------%04x%04x%04x", unsigned(std::rand() & 0xFFFF),
                unsigned(std::rand() & 0xFFFF), unsigned(std::rand() & 0xFFFF));
  return text;
}

std::string urlencoded_body(const http_form_t& form)
{
  std::string body;
  for (const http_form_t::field& field : form.fields) {
    if (!body.empty()) body += '&';
    body += url_encode(field.name) + '=' + url_encode(field.value);
  }
  return body;
}

// Empty with `ok` false when a part cannot be sent.
std::string multipart_body(const http_form_t& form, const std::string& boundary, bool& ok)
{
  ok = false;
  std::string body;
  for (const http_form_t::file_part& part : form.files) {
    // A file goes by its base name: the server has no use for the local
    // folders, which hold the player's user name.
    const std::string file_name = part.size == 0 ? part.path.substr(part.path.rfind('/') + 1) : part.name;
    if (!safe_in_part_header(part.name) || !safe_in_part_header(file_name)) return {};
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"; filename=\"" +
            file_name + "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    if (part.size != 0) {
      body.append(static_cast<const char*>(part.data), part.size);
    } else {
      const std::u16string path = utf8_to_u16(part.path);
      if (!file_exists(path.c_str())) return {};
      std::size_t size = 0;
      const loaded_block data = read_data_file(path.c_str(), &size);
      if (!data) return {};
      body.append(reinterpret_cast<const char*>(data.data()), size);
    }
    body += "\r\n";
  }
  for (const http_form_t::field& field : form.fields) {
    if (!safe_in_part_header(field.name)) return {};
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n" + field.value +
            "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  ok = true;
  return body;
}

}  // namespace

http_connection_t::http_connection_t()
{
  if (const curl_library* library = curl()) session_ = library->easy_init();
  std::lock_guard guard(list_lock());
  live_list().push_back(this);
}

http_connection_t::~http_connection_t() { close(); }

void http_connection_t::close()
{
  if (session_) curl()->easy_cleanup(static_cast<CURL*>(session_));
  session_ = nullptr;
  replied_ = false;
  std::lock_guard guard(list_lock());
  std::erase(live_list(), this);
}

void http_connection_t::use_account(const user_account& account)
{
  user_ = account.user;
  password_ = account.password;
}

bool http_connection_t::prepare(const std::string& address)
{
  replied_ = false;
  reply_.clear();
  read_ = 0;
  error_ = CURLE_FAILED_INIT;
  if (!session_) return false;
  error_ = CURLE_UNSUPPORTED_PROTOCOL;
  if (!request_address_allowed(address)) return false;

  const curl_library& library = *curl();
  CURL* handle = static_cast<CURL*>(session_);
  library.easy_reset(handle);
  library.easy_setopt(handle, CURLOPT_URL, address.c_str());
  library.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  library.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  library.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  library.easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
  library.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  library.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  library.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  library.easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (!user_.empty()) {
    library.easy_setopt(handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    library.easy_setopt(handle, CURLOPT_USERNAME, user_.c_str());
    library.easy_setopt(handle, CURLOPT_PASSWORD, password_.c_str());
  }
  return true;
}

bool http_connection_t::perform(const std::string& address, const std::string* body,
                                const std::vector<std::string>& headers)
{
  if (!prepare(address)) return false;
  const curl_library& library = *curl();
  CURL* handle = static_cast<CURL*>(session_);
  const long connect_seconds = time_limit_ > 0 ? std::min(time_limit_, kConnectSeconds) : kConnectSeconds;
  library.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connect_seconds);
  library.easy_setopt(handle, CURLOPT_TIMEOUT, time_limit_ > 0 ? time_limit_ : kTransferSeconds);
  library.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abort_on_quit);
  library.easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep_reply);
  library.easy_setopt(handle, CURLOPT_WRITEDATA, &reply_);
  if (body) {
    library.easy_setopt(handle, CURLOPT_POST, 1L);
    library.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
    library.easy_setopt(handle, CURLOPT_POSTFIELDS, body->data());
  }
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = library.slist_append(list, header.c_str());
  library.easy_setopt(handle, CURLOPT_HTTPHEADER, list);
  error_ = library.easy_perform(handle);
  library.easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  library.slist_free_all(list);
  replied_ = error_ == CURLE_OK;
  return replied_;
}

bool http_connection_t::get(const std::string& address) { return perform(address, nullptr, {}); }

bool http_connection_t::fetch(const std::string& address, const http_download_sink* sink, std::int64_t* length)
{
  if (length) *length = -1;
  if (!prepare(address)) return false;
  const curl_library& library = *curl();
  CURL* handle = static_cast<CURL*>(session_);
  library.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  library.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  library.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStalledDownloadSeconds);
  library.easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  library.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stop_on_request);
  library.easy_setopt(handle, CURLOPT_XFERINFODATA, sink);
  if (sink) {
    library.easy_setopt(handle, CURLOPT_WRITEFUNCTION, to_sink);
    library.easy_setopt(handle, CURLOPT_WRITEDATA, sink);
  } else {
    library.easy_setopt(handle, CURLOPT_NOBODY, 1L);
  }
  error_ = library.easy_perform(handle);
  curl_off_t declared = -1;
  if (length && library.easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK)
    *length = declared;
  return error_ == CURLE_OK;
}

bool http_post(http_connection_t& connection, const std::string& address, const http_form_t& form)
{
  std::vector<std::string> headers = {"Accept: */*", "Accept-Language: ja-JP", "Connection: Keep-Alive",
                                      "Cache-Control: no-cache"};
  std::string body;
  if (form.files.empty()) {
    body = urlencoded_body(form);
    if (body.size() > kFormBodyLimit) return false;
    headers.push_back("Content-Type: application/x-www-form-urlencoded");
  } else {
    const std::string boundary = multipart_boundary();
    bool ok = false;
    body = multipart_body(form, boundary, ok);
    if (!ok) return false;
    headers.push_back("Content-Type: multipart/form-data; boundary=" + boundary);
  }
  return connection.perform(address, &body, headers);
}

bool http_read(http_connection_t& connection, void* buffer, std::size_t size, std::size_t* read)
{
  if (!connection.replied_) return false;
  const std::size_t unread = connection.reply_.size() - connection.read_;
  if (!buffer || size == 0) {
    if (read) *read = unread;
    return true;
  }
  const std::size_t count = std::min(size, unread);
  std::memcpy(buffer, connection.reply_.data() + connection.read_, count);
  connection.read_ += count;
  if (read) *read = count;
  return true;
}

bool http_download(http_connection_t& connection, const std::string& address, const http_download_sink& sink,
                   std::int64_t* length)
{
  return connection.fetch(address, &sink, length);
}

bool http_content_length(http_connection_t& connection, const std::string& address, std::int64_t* length)
{
  return connection.fetch(address, nullptr, length);
}

std::size_t live_http_connections()
{
  std::lock_guard guard(list_lock());
  return live_list().size();
}
