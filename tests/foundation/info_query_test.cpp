/*
 * Checks how queries and addresses for the game server are built, and how requests to it behave
 * with and without an account or a configured server. The fixture supplies the settings; the tests
 * add an address, an account or a language tag as needed and compare either the built text or what
 * a loopback server recorded. The account should appear only in the Authorization header, not in
 * the address.
 */
#include "foundation/http_client.h"
#include "foundation/info_query.h"
#include "foundation/product_info.h"
#include "support/loopback_server.h"
#include "support/online_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the expected start of the query from the running version, so the tests hold when the
// version numbers change.
std::string version_query()
{
  const version_info_t version = get_version_info();
  return "product=dorvani_3&type=trial&major=" + std::to_string(version.major) +
         "&minor=" + std::to_string(version.minor) + "&revision=" + std::to_string(version.revision);
}

}  // namespace

using InfoQuery = online_test;

TEST_F(InfoQuery, AddsLocaleAndEncodingOnlyWhenGiven)
{
  struct row {
    std::u16string tag;
    std::string encoding;
    std::string tail;
  };
  // The rows cover all four combinations; when both are given, the locale comes before the
  // encoding.
  const std::vector<row> rows = {{u"", "", ""},
                                 {u"ja-JP", "", "&locale=ja-JP"},
                                 {u"", "utf-8", "&encoding=utf-8"},
                                 {u"en-US", "shift_jis", "&locale=en-US&encoding=shift_jis"}};
  give_account();
  for (const row& r : rows) {
    set_current_language_tag(r.tag);
    EXPECT_EQ(version_query() + r.tail, build_info_query(r.encoding));
  }
}

TEST_F(InfoQuery, AddressKeepsTheInfoServersSchemeAndHost)
{
  EXPECT_EQ("", game_server_address("page.php", "", ""));
  set_current_language_tag(u"");
  // A page is placed below the product folder, while an empty page name leaves the configured
  // address as it is and adds only the query.
  set_address(u"InfoServer", "https://info.example/api/");
  EXPECT_EQ("https://info.example/api/dorvani_3/page.php?" + version_query() + "&a=1",
            game_server_address("page.php", "a=1", ""));
  EXPECT_EQ("https://info.example/api/?" + version_query(), game_server_address("", "", ""));
  // The address already has a "?", so the query is joined with "&".
  set_address(u"InfoServer", "https://info.example/api/?key=1");
  EXPECT_EQ("https://info.example/api/?key=1&" + version_query(), game_server_address("", "", ""));
  // Without its last "/" the page would run into the host name.
  set_address(u"InfoServer", "https://info.example");
  EXPECT_EQ("", game_server_address("page.php", "", ""));
}

TEST_F(InfoQuery, RequestsThePageWithTheAccountAsCredentialsOnly)
{
  loopback_server server({http_reply("*rules")});
  set_address(u"InfoServer", server.base());
  give_account();
  std::string reply = "old";
  // The leading "../" cancels the product folder, so the request line below asks for
  // /ss_regulation.php directly under the root.
  ASSERT_TRUE(request_game_server("../ss_regulation.php", "x=1", reply, "utf-8"));
  EXPECT_EQ("*rules", reply);
  const auto requests = server.requests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(0u, requests[0].line.find("GET /ss_regulation.php?" + version_query()));
  EXPECT_NE(std::string::npos, requests[0].line.find("&encoding=utf-8&x=1 HTTP/1.1"));
  // This searches everything the server received. The password travels only in Base64 form, so its
  // plain text must not be found.
  EXPECT_EQ(std::string::npos, server.received().find(kPassword));
  EXPECT_EQ(std::string::npos, server.received().find("account="));
  EXPECT_NE(std::string::npos, requests[0].headers.find("Authorization: Basic "));
}

TEST_F(InfoQuery, RequestsNothingWithoutAnAccountOrAServer)
{
  loopback_server server({http_reply("reply")});
  std::string reply = "old";
  EXPECT_FALSE(request_game_server("page.php", "", reply, ""));
  // A refused request also empties the reply, so a caller can't take the old text for an answer.
  EXPECT_EQ("", reply);
  set_address(u"InfoServer", server.base());
  // A server is configured now, so only the account is missing, and that alone is enough to refuse
  // both a request and a post.
  EXPECT_FALSE(request_game_server("page.php", "", reply, ""));
  http_form_t form;
  form.fields.push_back({"a", "b"});
  EXPECT_FALSE(post_game_server("page.php", form, reply));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(InfoQuery, CutsALongReply)
{
  // The reply is 100 bytes over the limit. The request still succeeds and keeps the first
  // kGameServerReplyLimit bytes.
  loopback_server server({http_reply(std::string(kGameServerReplyLimit + 100, 'r'))});
  set_address(u"InfoServer", server.base());
  give_account();
  std::string reply;
  ASSERT_TRUE(request_game_server("page.php", "", reply, ""));
  EXPECT_EQ(std::string(kGameServerReplyLimit, 'r'), reply);
}
