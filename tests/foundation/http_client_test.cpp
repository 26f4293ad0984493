/*
 * Runs the HTTP client against a small server on the loopback interface that plays back prepared
 * replies and records what it received. A test usually queues one reply for each request it
 * expects, makes the request, reads the reply into its own buffer and then inspects the recorded
 * request line, headers and body. Refused calls are checked from both sides: the call returns
 * false, and the server's record shows that nothing arrived. The last test also uses the SDL event
 * queue, which it starts and shuts down itself.
 */
#include "foundation/http_client.h"
#include "foundation/user_account.h"
#include "foundation/web_encoding.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads at most 4096 bytes of the current reply. A failed read gives a marker text, so it can't be
// mistaken for an empty reply.
std::string read_all(http_connection_t& connection)
{
  std::string text(4096, '\0');
  std::size_t read = 0;
  if (!http_read(connection, text.data(), text.size(), &read)) return "<no reply>";
  text.resize(read);
  return text;
}

}  // namespace

// libcurl, and the libraries it brings, load with the first connection and
// not with the program. Checked in a process of its own, where no earlier
// test has opened one.
TEST(HttpClient, OpensItsLibraryWithTheFirstConnection)
{
  // The "threadsafe" style starts the test program afresh for the child, where a plain fork would
  // inherit libraries that earlier tests had loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD only asks whether the library is present and does not load it. Exit code 1 means
  // it was there too early, 2 that the connection did not load it or is not online. _Exit leaves
  // at once, without running destructors or exit handlers.
  EXPECT_EXIT(
      {
        const auto loaded = [] { return dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
        const bool at_start = loaded();
        const http_connection_t connection;
        std::_Exit(at_start ? 1 : !loaded() || !connection.online() ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HttpClient, GetsAWholeReplyIntoTheCallersBuffer)
{
  loopback_server server({http_reply("0123456789"), http_reply("0123456789")});
  http_connection_t connection;
  ASSERT_TRUE(connection.online());
  ASSERT_TRUE(connection.get(server.base() + "news?x=1"));
  std::size_t unread = 0;
  // A null buffer with no room asks only for the number of unread bytes and takes none, so the
  // next read still gets all ten.
  ASSERT_TRUE(http_read(connection, nullptr, 0, &unread));
  EXPECT_EQ(10u, unread);
  char buffer[4096];
  std::size_t read = 0;
  ASSERT_TRUE(http_read(connection, buffer, sizeof buffer, &read));
  EXPECT_EQ("0123456789", std::string(buffer, read));
  // The count never exceeds the room given.
  ASSERT_TRUE(connection.get(server.base()));
  ASSERT_TRUE(http_read(connection, buffer, 4, &read));
  EXPECT_EQ("0123", std::string(buffer, read));
  ASSERT_EQ(2u, server.requests().size());
  EXPECT_EQ("GET /news?x=1 HTTP/1.1", server.requests()[0].line);
}

TEST(HttpClient, AnyCompleteReplyCountsButAShortOneFails)
{
  // The 404 reply is complete, so it counts as success and its body can be read. The second reply
  // announces 20 bytes but closes after 10, which makes the request fail.
  loopback_server server(
      {http_reply("gone", 404), "HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n0123456789"});
  http_connection_t connection;
  ASSERT_TRUE(connection.get(server.base()));
  EXPECT_EQ("gone", read_all(connection));
  EXPECT_FALSE(connection.get(server.base()));
  EXPECT_NE(0, connection.last_error());
  std::size_t read = 0;
  char buffer[16];
  // After the failed request there is nothing to read, not even the ten bytes that did arrive.
  EXPECT_FALSE(http_read(connection, buffer, sizeof buffer, &read));
}

TEST(HttpClient, RefusesPlainHttpBeyondThisMachineAndOtherSchemes)
{
  http_connection_t connection;
  for (const char* address : {"http://192.0.2.1/", "http://info.example/", "ftp://127.0.0.1/", "file:///etc/passwd",
                              "127.0.0.1/no-scheme", ""}) {
    EXPECT_FALSE(connection.get(address)) << address;
  }
  // A loopback address is allowed over plain http, but nothing listens on this port, so the
  // request fails at the connection.
  const int port = loopback_server::closed_port();
  EXPECT_FALSE(connection.get("http://127.0.0.1:" + std::to_string(port) + "/"));
}

TEST(HttpClient, PostsOneFieldExactlyWithTheFourHeaders)
{
  loopback_server server({http_reply("ok"), http_reply("ok")});
  http_connection_t connection;
  http_form_t form;
  form.fields.push_back({"name", "value"});
  ASSERT_TRUE(http_post(connection, server.base() + "post", form));
  EXPECT_EQ("ok", read_all(connection));
  // Names and values are percent-encoded on their own before "=" and "&" join them. A blank
  // becomes %20 and not "+", and the one Japanese letter becomes its three UTF-8 bytes.
  form.fields = {{"a b", "c&d=e"}, {"x", "\xe3\x81\x82"}};
  ASSERT_TRUE(http_post(connection, server.base() + "post", form));

  const auto requests = server.requests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("POST /post HTTP/1.1", requests[0].line);
  EXPECT_EQ("name=value", requests[0].body);
  EXPECT_EQ("a%20b=c%26d%3De&x=%E3%81%82", requests[1].body);
  for (const char* header : {"Accept: */*\r\n", "Accept-Language: ja-JP\r\n", "Connection: Keep-Alive\r\n",
                             "Cache-Control: no-cache\r\n", "Content-Type: application/x-www-form-urlencoded\r\n"})
    EXPECT_NE(std::string::npos, requests[0].headers.find(header)) << header;
}

TEST(HttpClient, RefusesAnUrlEncodedBodyBeyondItsLimit)
{
  loopback_server server({http_reply("ok")});
  http_connection_t connection;
  http_form_t form;
  // "v=" and 2082 letters make a body of 2084 bytes, which still goes out; one letter more is
  // refused before anything is sent.
  form.fields.push_back({"v", std::string(2082, 'x')});
  EXPECT_TRUE(http_post(connection, server.base(), form));
  form.fields[0].value += 'x';
  EXPECT_FALSE(http_post(connection, server.base(), form));
  EXPECT_EQ(1u, server.requests().size());
}

TEST(HttpClient, PostsFilePartsAndFieldsAsMultipart)
{
  temp_folder folder;
  const std::string path = (folder.path() / "shot.png").string();
  // The explicit length of 8 keeps the zero byte and what follows it, so the test shows that file
  // content is not cut at a zero.
  temp_folder::write(path, std::string("PNG\0data", 8));
  loopback_server server({http_reply("100 ok")});
  http_connection_t connection;
  const std::string memory = "bytes";
  http_form_t form;
  // A part takes its content either from a path or from memory. The form holds only a pointer to
  // the memory, so that string has to live until the post returns.
  form.files.push_back({"ss", path, nullptr, 0});
  form.files.push_back({"extra", {}, memory.data(), memory.size()});
  form.fields = {{"secret", "0"}, {"comment", "A title"}};
  ASSERT_TRUE(http_post(connection, server.base() + "upload", form));
  EXPECT_EQ("100 ok", read_all(connection));

  const auto requests = server.requests();
  ASSERT_EQ(1u, requests.size());
  const std::string& headers = requests[0].headers;
  const std::string marker = "Content-Type: multipart/form-data; boundary=";
  const std::size_t at = headers.find(marker);
  ASSERT_NE(std::string::npos, at);
  // The boundary is chosen by the client, so it is read back from the header, from behind the
  // marker to the end of that line, and used to build the expected body.
  const std::string boundary = headers.substr(at + marker.size(), headers.find("\r\n", at) - at - marker.size());
  EXPECT_EQ(27u + 12u, boundary.size());
  // Files come before fields, each group in the order it was added. A file from disk shows only
  // the last part of its path as filename, a part from memory shows its own name, and the final
  // boundary ends in two more dashes.
  const std::string expected =
      "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"ss\"; filename=\"shot.png\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
      std::string("PNG\0data", 8) + "\r\n--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"extra\"; filename=\"extra\"\r\nContent-Type: "
      "application/octet-stream\r\n\r\nbytes\r\n--" +
      boundary + "\r\nContent-Disposition: form-data; name=\"secret\"\r\n\r\n0\r\n--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"comment\"\r\n\r\nA title\r\n--" + boundary + "--\r\n";
  EXPECT_EQ(expected, requests[0].body);
  EXPECT_NE(std::string::npos, headers.find("Content-Length: " + std::to_string(expected.size()) + "\r\n"));
  EXPECT_EQ(std::string::npos, requests[0].body.find(folder.path().string()));
}

TEST(HttpClient, SendsNothingForAMissingFileOrAnUnsafePartName)
{
  temp_folder folder;
  const std::string path = (folder.path() / "shot.png").string();
  temp_folder::write(path, "PNG");
  loopback_server server({http_reply("ok")});
  http_connection_t connection;
  // A quote would end the quoted name early and a line break would start a new header line, so
  // such parts are refused, as is a file that does not exist.
  const std::vector<http_form_t::file_part> parts = {
      {"ss", path + ".missing", nullptr, 0},
      {"s\"s", path, nullptr, 0},
      {"ss", path + "\r\nX-Evil: 1", nullptr, 0},
      {"s\ns", {}, "x", 1},
  };
  for (const auto& part : parts) {
    http_form_t form;
    form.files.push_back(part);
    EXPECT_FALSE(http_post(connection, server.base(), form)) << part.name << part.path;
  }
  http_form_t form;
  form.files.push_back({"ss", path, nullptr, 0});
  // The file part is valid here; the quote in the field name alone stops the whole post.
  form.fields.push_back({"com\"ment", "x"});
  EXPECT_FALSE(http_post(connection, server.base(), form));
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClient, SendsTheAccountOnlyAsBasicCredentials)
{
  loopback_server server({http_reply("ok")});
  http_connection_t connection;
  connection.use_account(user_account{"player", "p@ss:word"});
  ASSERT_TRUE(connection.get(server.base() + "page"));
  // 16 is the length of "player:p@ss:word". The password may hold a colon because the first colon
  // ends the user name.
  const std::string token = base64_encode("player:p@ss:word", 16, false);
  const auto requests = server.requests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_NE(std::string::npos, requests[0].headers.find("Authorization: Basic " + token + "\r\n"));
  EXPECT_EQ(std::string::npos, requests[0].line.find("p@ss"));
}

TEST(HttpClient, ClosingLeavesTheListOfLiveConnections)
{
  // Other connections may be alive already, so the counts are taken relative to this one.
  const std::size_t before = live_http_connections();
  {
    http_connection_t first;
    http_connection_t second;
    EXPECT_EQ(before + 2, live_http_connections());
    first.close();
    EXPECT_EQ(before + 1, live_http_connections());
    EXPECT_FALSE(first.online());
    EXPECT_FALSE(first.get("http://127.0.0.1:1/"));
  }
  // The first connection was closed by hand and is then destroyed, yet it leaves the count only
  // once.
  EXPECT_EQ(before, live_http_connections());
}

// A server that takes the request and never answers: the request ends at
// its time limit, and a quit request ends it at once (the result codes tell
// which ended it).
TEST(HttpClient, ASilentServerEndsAtTheTimeLimitOrAQuit)
{
  {
    loopback_server server({loopback_server::silence()});
    http_connection_t connection;
    connection.limit_time(1);
    EXPECT_FALSE(connection.get(server.base() + "update"));
    EXPECT_EQ(CURLE_OPERATION_TIMEDOUT, connection.last_error());
  }
  ASSERT_EQ(0, SDL_Init(SDL_INIT_EVENTS));
  {
    loopback_server server({loopback_server::silence()});
    // The delay lets the request get under way, so that the quit event has to interrupt a waiting
    // transfer.
    std::thread quit([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    });
    http_connection_t connection;
    EXPECT_FALSE(connection.get(server.base() + "update"));
    // libcurl returns this code when one of its callbacks asks to stop, which sets the quit apart
    // from a timeout.
    EXPECT_EQ(CURLE_ABORTED_BY_CALLBACK, connection.last_error());
    // A thread that is still joinable when destroyed ends the program, so it is joined before the
    // block is left.
    quit.join();
    SDL_Event e;
    EXPECT_EQ(1, SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT)) << "the request stays for the message loop";
  }
  SDL_Quit();
}
