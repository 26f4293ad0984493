/*
 * Plays the dialog that posts a screenshot against a server on the local machine and a fake
 * desktop, and checks the requests sent, the boxes shown and the state of the page. Opening the
 * page fetches the rules, and the send button checks the title, asks for consent and uploads; the
 * answers given to serve() are used up in that order. The account comes from a replaced keyring
 * function. After a change to the keyring or to ConnectNetwork, refresh_user_account() must run
 * for the account to follow.
 */
#include "foundation/user_account.h"
#include "shell/local_text.h"
#include "shell/online_account.h"
#include "shell/screenshot_post.h"
#include "support/loopback_server.h"
#include "online_shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace screenshot_post_ids;

namespace {

class ScreenshotPost : public online_shell_test {
 protected:
  ScreenshotPost()
  {
    settings::ConnectNetwork = 1;
    shot_ = (folder_.path() / "ss" / "shot.png").string();
    temp_folder::write(shot_, "PNGDATA");
    account_keyring() = fake_keyring;
    // Comes last, since it needs both the network setting and the fake keyring in place; without
    // either there would be no account.
    refresh_user_account();
  }
  ~ScreenshotPost() override { account_keyring() = previous_; }

  static bool fake_keyring(std::string& user, std::string& password)
  {
    user = "player";
    password = kPassword;
    return true;
  }
  void serve(std::vector<std::string> replies)
  {
    // A second call replaces the server of the first, so the address is set anew each time from
    // the new server's base. The added "info/" is why the requests begin with "/info/".
    server_ = std::make_unique<loopback_server>(std::move(replies));
    set_address(u"InfoServer", server_->base() + "info/");
  }
  std::u16string file() const { return std::u16string(shot_.begin(), shot_.end()); }

  std::string shot_;
  std::unique_ptr<loopback_server> server_;
  // Set before the constructor's body runs, so it holds the reader from before the fake and the
  // destructor can put that one back.
  keyring_reader previous_ = account_keyring();
};

}  // namespace

// A leading "*" marks rules that allow posting. Any other answer is shown as it stands, with "&"
// not doubled as it is in the dialog, and the page ends without success.
TEST_F(ScreenshotPost, RulesWithoutTheStarAreShownAsAnErrorAndNoDialogOpens)
{
  serve({http_reply("Posting is closed & will return")});
  screenshot_post_page page(file());
  page.open();
  EXPECT_TRUE(page.ended);
  EXPECT_FALSE(page.ended_ok);
  ASSERT_EQ(1u, desktop_.boxes.size());
  EXPECT_EQ(u"Posting is closed & will return", desktop_.boxes[0].text);
  EXPECT_EQ(std::u16string(system_text(235)), desktop_.boxes[0].caption);
  // A find result of 0 means that the line begins with this text.
  EXPECT_EQ(0u, server_->requests().at(0).line.find("GET /info/ss_regulation.php?product=dorvani_3&"));
}

// No server is started here; the address names a closed port, so the request for the rules fails
// and the page ends with text 167.
TEST_F(ScreenshotPost, AFailedRequestShowsTheConnectionText)
{
  set_address(u"InfoServer", "http://127.0.0.1:" + std::to_string(loopback_server::closed_port()) + "/");
  screenshot_post_page page(file());
  page.open();
  EXPECT_TRUE(page.ended);
  ASSERT_EQ(1u, desktop_.boxes.size());
  EXPECT_EQ(std::u16string(system_text(167)), desktop_.boxes[0].text);
}

TEST_F(ScreenshotPost, AnEmptyTitleKeepsTheDialogOpen)
{
  serve({http_reply("*Rules & terms")});
  screenshot_post_page page(file());
  page.open();
  ASSERT_FALSE(page.ended);
  // Shown as plain text: "&" marks no access key.
  EXPECT_EQ(u"*Rules && terms", page.control(kRules).text);
  EXPECT_EQ(140, page.control(kTitle).max_length);
  page.user_press(kSend);
  EXPECT_FALSE(page.ended);
  ASSERT_EQ(1u, desktop_.boxes.size());
  EXPECT_EQ(std::u16string(system_text(176)), desktop_.boxes[0].text);
  EXPECT_EQ(std::u16string(system_text(238)), desktop_.boxes[0].caption);
  // Just the request for the rules: the empty title is caught before the consent question and
  // before any upload.
  EXPECT_EQ(1u, server_->requests().size());
}

TEST_F(ScreenshotPost, UploadsThePictureWithItsTitleAndSpoilerMark)
{
  serve({http_reply("*Rules"), http_reply("100 ok\r\nsecond line")});
  screenshot_post_page page(file());
  page.open();
  page.user_type(kTitle, u"Sunset");
  page.user_check(kSpoiler, true);
  // No sends nothing and keeps the title and the mark, so the second press needs no new input.
  desktop_.answer = IDNO;
  page.user_press(kSend);
  EXPECT_FALSE(page.ended);
  desktop_.answer = IDYES;
  page.user_press(kSend);
  EXPECT_TRUE(page.ended);
  EXPECT_FALSE(page.control(kTitle).enabled);

  // Two consent questions, one for each press, and then the server's answer.
  ASSERT_EQ(3u, desktop_.boxes.size());
  // The question repeats the title, adds text 179 for the spoiler mark and ends with text 177.
  EXPECT_EQ(u"Sunset\r\n" + std::u16string(system_text(179)) + u"\r\n" + system_text(177), desktop_.boxes[1].text);
  // The number and everything after the first line are cut away: "100 ok\r\nsecond line" leaves
  // "ok".
  EXPECT_EQ(u"ok", desktop_.boxes[2].text);
  EXPECT_EQ(std::u16string(system_text(238)), desktop_.boxes[2].caption);

  const auto requests = server_->requests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(0u, requests[1].line.find("POST /info/ss_upload.php?product=dorvani_3"));
  const std::string& body = requests[1].body;
  EXPECT_NE(std::string::npos, body.find("name=\"ss\"; filename=\"shot.png\"\r\nContent-Type: "
                                         "application/octet-stream\r\n\r\nPNGDATA\r\n"));
  EXPECT_EQ(std::string::npos, body.find(folder_.path().string()))
      << "nothing of the local path, which holds the user's name";
  EXPECT_NE(std::string::npos, body.find("name=\"secret\"\r\n\r\n1\r\n"));
  EXPECT_NE(std::string::npos, body.find("name=\"comment\"\r\n\r\nSunset\r\n"));
}

// An answer of 100 shows its text under the caption of success, 238. With 200 the text is shown
// too, but under the error caption 235. "50 x" is replaced by the connection text, and an empty
// answer becomes "Error".
TEST_F(ScreenshotPost, TheServersAnswerPicksTheBox)
{
  struct row {
    std::string reply;
    std::u16string text;
    int caption;
  };
  const std::vector<row> rows = {{"100 ok", u"ok", 238},
                                 {"50 x", system_text(167), 235},
                                 {"200 busy now\r\nmore", u"busy now", 235},
                                 {"", u"Error", 235}};
  for (const row& r : rows) {
    // The rows share one desktop, so the boxes of the row before must go or the count of two,
    // question and result, would be wrong.
    desktop_.boxes.clear();
    serve({http_reply("*Rules"), http_reply(r.reply)});
    screenshot_post_page page(file());
    page.open();
    page.user_type(kTitle, u"t");
    desktop_.answer = IDYES;
    page.user_press(kSend);
    ASSERT_EQ(2u, desktop_.boxes.size()) << r.reply;
    EXPECT_EQ(r.text, desktop_.boxes[1].text) << r.reply;
    EXPECT_EQ(std::u16string(system_text(r.caption)), desktop_.boxes[1].caption) << r.reply;
  }
}

// The account travels in the Authorization header of the upload. The request lines, the bodies,
// the captured log and the boxes are each searched for the plain password.
TEST_F(ScreenshotPost, TheAccountIsInNoRequestLineLogOrBox)
{
  serve({http_reply("*Rules"), http_reply("100 ok")});
  testing::internal::CaptureStderr();
  screenshot_post_page page(file());
  page.open();
  page.user_type(kTitle, u"t");
  desktop_.answer = IDYES;
  page.user_press(kSend);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(2u, server_->requests().size());
  EXPECT_NE(std::string::npos, server_->requests()[1].headers.find("Authorization: Basic "));
  // Widened because the boxes hold UTF-16 text, where a search for the narrow password is not
  // possible.
  const std::u16string password16(kPassword, kPassword + std::char_traits<char>::length(kPassword));
  for (const auto& request : server_->requests()) {
    EXPECT_EQ(std::string::npos, request.line.find(kPassword));
    EXPECT_EQ(std::string::npos, request.line.find("account="));
    EXPECT_EQ(std::string::npos, request.body.find(kPassword));
  }
  EXPECT_EQ(std::string::npos, log.find(kPassword));
  for (const auto& box : desktop_.boxes) EXPECT_EQ(std::u16string::npos, box.text.find(password16));
}

TEST_F(ScreenshotPost, PostingNeedsTheNetworkAnAccountAndTheScenariosLeave)
{
  // Bit 13 of the scenario's flags is its leave to post. Network and account are in place from the
  // fixture, so clearing the bit alone turns the answer to false.
  scenario_.flags = 1u << 13;
  EXPECT_TRUE(screenshot_posting_possible());
  scenario_.flags = 0;
  EXPECT_FALSE(screenshot_posting_possible());
  // The leave is given back first, so that the switched-off network is the one thing missing.
  scenario_.flags = 1u << 13;
  settings::ConnectNetwork = 0;
  refresh_user_account();
  EXPECT_FALSE(current_user_account());
  EXPECT_FALSE(screenshot_posting_possible());
  // The network is back as well; now the keyring alone fails, and without an account posting is
  // not possible.
  settings::ConnectNetwork = 1;
  account_keyring() = [](std::string&, std::string&) { return false; };
  refresh_user_account();
  EXPECT_FALSE(screenshot_posting_possible());
}
