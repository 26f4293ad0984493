/*
 * Checks the update check from the server's reply to what the player sees. The first test feeds
 * reply texts straight to the parser; the others run the check against a loopback server whose
 * address is set as UpdateServer, with a recording desktop that answers the message boxes and
 * notes downloads and opened pages. A server is given its replies in advance, one for each request
 * a test expects. RunUpdateCheck talks to the player, while CheckForUpdate gives back only the
 * status.
 */
#include "foundation/http_client.h"
#include "shell/local_text.h"
#include "shell/update_check.h"
#include "shell/update_reply.h"
#include "support/loopback_server.h"
#include "online_shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using UpdateCheck = online_shell_test;

namespace {

int count_of(const std::string& text, const std::string& part)
{
  int n = 0;
  // The search goes on one character after each hit, so overlapping matches count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(UpdateReply, ReadsTheOfferFromItsLines)
{
  struct row {
    std::string reply;
    bool is_new;
    std::string name;
    int major, minor, revision;
    char16_t letter;
    std::vector<std::string> files = {};
    std::string exec = {};
  };
  // A revision becomes a letter, 3 giving c, and 0 gives a space. Numbers keep 16 bits, so 70000
  // reads as 4464, and text that is no number reads as 0. Leading spaces before the status are
  // skipped, but a name on the status line itself is not taken.
  const std::vector<row> rows = {
      {"101\nname=Foo\nmajor=1\nminor=2\nrevision=0\nfile=https://x/a.exe\nexec=https://x/a.exe\n",
       true,
       "Foo",
       1,
       2,
       0,
       u' ',
       {"https://x/a.exe"},
       "https://x/a.exe"},
      // Every file in its order; the first exec.
      {"101\r\nFILE=https://x/b.dat\r\nexec=https://x/s\r\nfile=https://x/a\r\nexec=https://x/t\r\n",
       true,
       "",
       0,
       0,
       0,
       u' ',
       {"https://x/b.dat", "https://x/a"},
       "https://x/s"},
      {"101\nname=Foo\nmajor=1\nminor=2\nrevision=3\n", true, "Foo", 1, 2, 3, u'c'},
      // Capital keys count; "filename" is no key; the first name stays, a
      // later major replaces; a CR before the LF is no part of a value.
      {"101x\r\nNAME=Foo\r\nname=Bar\r\nmajor=1\r\nMAJOR=2\r\nfilename=x\r\nminor=x\r\n", true, "Foo", 2, 0, 0, u' '},
      {"  101 name=Foo\nmajor=70000\n", true, "", 70000 - 65536, 0, 0, u' '},
      {"100\nname=Foo\n", false, "Foo", 0, 0, 0, u' '},
      {"", false, "", 0, 0, 0, u' '},
  };
  for (const row& r : rows) {
    // The status call sets this to the text after the status, so it has to run before the offer is
    // parsed. The 100 reply shows that the rest is handed over for other statuses too.
    std::string_view rest;
    EXPECT_EQ(r.is_new, update_status_is_new(r.reply, &rest)) << r.reply;
    const update_offer offer = parse_update_offer(rest);
    EXPECT_EQ(r.name, offer.name) << r.reply;
    EXPECT_EQ(r.major, offer.major) << r.reply;
    EXPECT_EQ(r.minor, offer.minor) << r.reply;
    EXPECT_EQ(r.revision, offer.revision) << r.reply;
    EXPECT_EQ(r.letter, offer.letter()) << r.reply;
    EXPECT_EQ(r.files, offer.files) << r.reply;
    EXPECT_EQ(r.exec, offer.exec) << r.reply;
  }
}

TEST_F(UpdateCheck, AsksAboutTheOfferAndYesStartsItsDownload)
{
  const std::string reply = "101\nname=Foo\nmajor=1\nminor=2\nrevision=3\nexec=https://x/setup.exe\n";
  // Two replies, because the check runs twice below: once answered Yes and once No.
  loopback_server server({http_reply(reply), http_reply(reply)});
  set_address(u"UpdateServer", server.base() + "update");
  set_address(u"Page41022", "https://product.example/page");
  // With an account in place, the missing Authorization header and password below show that the
  // check leaves them out, not that there was nothing to send.
  give_account();

  desktop_.answer = IDYES;
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  ASSERT_EQ(1u, desktop_.boxes.size());
  EXPECT_EQ(0u, desktop_.boxes[0].text.find(u"Foo ver.1.02c "));
  EXPECT_EQ(std::u16string(system_text(237)), desktop_.boxes[0].caption);
  EXPECT_EQ(std::vector<std::u16string>{u"Foo ver.1.02c をダウンロードしています..."}, desktop_.downloads);
  EXPECT_TRUE(desktop_.opened.empty()) << "no page opens and nothing is shown of a download that did not run";

  desktop_.answer = IDNO;
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  // One box from the first run and two from the second: the question again, then the notice that
  // follows a No.
  ASSERT_EQ(3u, desktop_.boxes.size());
  EXPECT_EQ(std::u16string(system_text(151)), desktop_.boxes[2].text);
  EXPECT_EQ(1u, desktop_.downloads.size());

  // The check sends the product's query and nothing of the account.
  const auto requests = server.requests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(0u, requests[0].line.find("GET /update?product=dorvani_3&type=trial&major="));
  EXPECT_EQ(std::string::npos, requests[0].line.find("encoding="));
  EXPECT_EQ(std::string::npos, server.received().find("Authorization"));
  EXPECT_EQ(std::string::npos, server.received().find(kPassword));
}

TEST_F(UpdateCheck, ReadsOnlyTheFirst2084Bytes)
{
  const std::string head = "101\nname=";
  // The head takes 9 bytes, so 2075 letters fill the limit exactly. Reading one byte more would
  // add a T to the name, and reading the whole reply would set major to 7.
  const std::string name(2084 - head.size(), 'N');
  loopback_server server({http_reply(head + name + "TAIL\nmajor=7\n")});
  set_address(u"UpdateServer", server.base());
  http_connection_t connection;
  std::string rest;
  ASSERT_TRUE(QueryUpdateStatus(connection, &rest));
  const update_offer offer = parse_update_offer(rest);
  EXPECT_EQ(name, offer.name);
  EXPECT_EQ(0, offer.major);
}

TEST_F(UpdateCheck, OtherStatusesAndNoServerAnswerNoSilently)
{
  loopback_server server({http_reply("100 no update\nname=Foo\n")});
  testing::internal::CaptureStderr();
  // No address is set yet, so this run must end without a request or a log line; the server's
  // single request comes from the second run.
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  set_address(u"UpdateServer", server.base());
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::string::npos, log.find("Connect failed"));
  EXPECT_TRUE(desktop_.boxes.empty());
  EXPECT_EQ(1u, server.requests().size());
}

TEST_F(UpdateCheck, AnUnreachableServerIsLoggedWithItsAddress)
{
  // Nothing listens on this port, so the connection itself fails and there is no status to read.
  const std::string base = "http://127.0.0.1:" + std::to_string(loopback_server::closed_port()) + "/";
  set_address(u"UpdateServer", base);
  testing::internal::CaptureStderr();
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, log.find("Connect failed(7) : " + base)) << log;
  EXPECT_TRUE(desktop_.boxes.empty());
}

// A server that takes the request and never answers holds the check (at
// start, and in a script's frame) only for its few seconds, then the check
// answers no like an unreachable one.
TEST_F(UpdateCheck, ASilentServerIsGivenUpAfterTheChecksTimeLimit)
{
  // One silent reply for RunUpdateCheck and one for CheckForUpdate; each call must log its own
  // failure, which makes the count of two below.
  loopback_server server({loopback_server::silence(), loopback_server::silence()});
  set_address(u"UpdateServer", server.base());
  testing::internal::CaptureStderr();
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  EXPECT_FALSE(CheckForUpdate());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(2, count_of(log, "Connect failed(28) : " + server.base())) << log;
  EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(UpdateCheck, NobodyToAskAnswersNo)
{
  loopback_server server({http_reply("101\nname=Foo\n")});
  set_address(u"UpdateServer", server.base());
  set_address(u"Page41022", "https://product.example/page");
  struct headless_desktop : recording_desktop {
    int message_box(const std::u16string& text, const std::u16string& caption, UINT type) override
    {
      recording_desktop::message_box(text, caption, type);
      // The box is recorded first and then answered with the default for its type. The second box
      // is the same notice as after a No, so the default for the question is not Yes.
      return default_message_box_answer(type);
    }
  } nobody;
  // Declared after nobody, so it is destroyed first and the installed desktop outlives its use.
  scoped_install<desktop_service> scope(shell_desktop(), nobody);
  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  EXPECT_TRUE(nobody.opened.empty());
  ASSERT_EQ(2u, nobody.boxes.size());
  EXPECT_EQ(std::u16string(system_text(151)), nobody.boxes[1].text);
}

TEST_F(UpdateCheck, TheScriptsQuestionAnswersTheStatusOnly)
{
  // Without an address the answer is false before any server is asked, so both replies below are
  // left for the later calls.
  EXPECT_FALSE(CheckForUpdate());
  loopback_server server({http_reply("101\nname=Foo\n"), http_reply("100\n")});
  set_address(u"UpdateServer", server.base());
  EXPECT_TRUE(CheckForUpdate());
  EXPECT_FALSE(CheckForUpdate());
  EXPECT_TRUE(desktop_.boxes.empty());
}
