// The scripts' online functions ask nothing while the player has not
// allowed the network or no client is installed; the encoders cut their
// results where the scripts' buffers end; the fixed mode queries answer
// their values.
#include <gtest/gtest.h>

#include "foundation/user_account.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"
#include "script_api/online_services.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "support/scoped_settings.h"

namespace {

// A client that is signed in and always finds an update, counting the
// update server's requests.
struct signed_in_client : online_services_t {
  bool signed_in() override { return true; }
  bool update_available() override
  {
    ++requests;
    return true;
  }
  int requests = 0;
};

class OnlineFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

TEST_F(OnlineFunctionsTest, NothingIsAskedWithoutConsentOrClient)
{
  // No account is stored: the info server is not asked.
  set_user_account(std::nullopt);
  scoped_setting network(settings::ConnectNetwork, 1);
  EXPECT_EQ(Run("return _RequestGameServer('info', 'a=1'), CheckUpdate(), IsLogin()"), ",false,false");
  signed_in_client client;
  scoped_install<online_services_t> installed(online_services(), client);
  EXPECT_EQ(Run("return _RequestGameServer('info', 'a=1'), CheckUpdate(), IsLogin()"), ",true,true");
  EXPECT_EQ(client.requests, 1);
  settings::ConnectNetwork = 0;
  EXPECT_EQ(Run("return _RequestGameServer('info', nil), CheckUpdate(), IsLogin()"), ",false,false");
  EXPECT_EQ(client.requests, 1);
}

TEST_F(OnlineFunctionsTest, EncodersAndTheirLimit)
{
  EXPECT_EQ(Run("return _EncodeBase64('abc', false)"), "YWJj");
  EXPECT_EQ(Run("return _EncodeBase64('\\251\\255', true)"), "%2b%2f8=");
  EXPECT_EQ(Run("return _UrlEncode('a b&c9')"), "a%20b%26c9");
  EXPECT_EQ(Run("return #_EncodeBase64(string.rep('x', 6000), false), #_UrlEncode(string.rep(' ', 2000))"),
            "4095,4095");
}

TEST_F(OnlineFunctionsTest, QueriesAndPagesOutsideTheirRangeGiveNothing)
{
  EXPECT_EQ(Run("return _QueryName(0), _QueryName(4), IsDebug(), IsLeague(), IsStreaming()"), ",,false,false,false");
  EXPECT_EQ(Run("_ShowWebSite(10, nil) _ShowWebSite(-1, 'x') _ShowWebSite(0, nil) return 1"), "1");
}

// A script's own address goes to the desktop only as a web address: any
// other text would open a local file or a program's handler.
TEST_F(OnlineFunctionsTest, AScriptsAddressIsOpenedOnlyWhenItIsAWebAddress)
{
  struct opened_desktop : null_desktop_service {
    void open(const std::string& target) override { opened.push_back(target); }
    std::vector<std::string> opened;
  } desktop;
  scoped_install<desktop_service> installed(shell_desktop(), desktop);
  const char* const refused[] = {"/etc/passwd",
                                 "file:///etc/passwd",
                                 "--help",
                                 "HTTP://maker.example/",
                                 "javascript:alert(1)",
                                 "mailto:a@maker.example",
                                 " https://maker.example/"};
  for (const char* text : refused) {
    ::testing::internal::CaptureStderr();
    Run(std::string("_ShowWebSite(0, '") + text + "')");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is not an http or https address; it is not opened."), std::string::npos) << text << log;
  }
  EXPECT_TRUE(desktop.opened.empty());
  Run("_ShowWebSite(0, 'https://maker.example/news') _ShowWebSite(0, 'http://maker.example/') _ShowWebSite(3, nil)");
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://maker.example/news", "http://maker.example/",
                                                      "https://tallimoworks.example/dorvani_3/news/"}));
}

TEST_F(OnlineFunctionsTest, OtherConfigurationsQueriesAnswerTheirFixedValues)
{
  EXPECT_EQ(Run("return _GetDorvani(), _GetSardal(), _GetOrvane(), _GetPellica(), _GetQuennet()"), "3,0,0,0,0");
  EXPECT_EQ(Run("set_btlskipmode_id(2) return get_btlskipmode_id(), get_btlskipmode_text(5), IsSkipBattle(), "
                "IsSkipTrain(), IsEntryRanking(), _IsSteam()"),
            "0,,false,false,false,false");
  EXPECT_EQ(Run("_SetImportSource('a', nil, 1, 2) _ResetImportData() return _ImportMenu(1), _ExportMenu(), "
                "_ApplyImportData(), _IsAvailableImport(), _IsAvailableExport()"),
            "false,false,false,false,false");
  std::string error;
  lua_.Run("get_btlskipmode_text()", &error);
  EXPECT_EQ(error,
            "error in function 'get_btlskipmode_text'.\n     argument #1 is '[no object]'; 'number' expected.\n");
  EXPECT_EQ(Run("return QuietNaN ~= QuietNaN"), "true");
}

}  // namespace
