// The title script's globals over the title state and the gallery.
#include "script/lua_test_state.h"
#include "script/log_capture.h"
#include "support/script_api_install.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_functions.h"
#include "system_menus/title/title_items.h"
#include "system_menus/title/title_state.h"
#include "title_fixture.h"
#include "script/script_services.h"

namespace {

class TitleFunctionsTest : public TitleTest {
 protected:
  // Runs once before the suite's first test, so these installs are not repeated by the resets in
  // each SetUp.
  static void SetUpTestSuite()
  {
    install_script_api();
    InstallTitleFunctions();
    scenario_gallery().install(TitleGallery());
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  // GoogleTest builds a new fixture for each test, so Lua globals last from one Run to the next
  // but not into another test.
  LuaTestState lua_;
};

// A record without images, so that no picture needs loading.
std::string PlainRecord(int32_t decide)
{
  std::string bytes(kTitleItemRecordSize, '\0');
  // The three image names start at 4, 36 and 68, 32 bytes apart.
  bytes.replace(4, 1, "*");
  bytes.replace(36, 1, "*");
  bytes.replace(68, 1, "*");
  const int32_t ones[] = {1, 1, 1};  // counts A and B, maximum cells
  // Starts at 108 because layer and style fill 100 to 107; the arrangement at 120 stays 0.
  std::memcpy(bytes.data() + 108, ones, sizeof ones);
  const int32_t values[] = {decide, -1, -1};  // decide, cancel, seen condition
  // The page filter after these, at 248, stays 0, which applies on every page.
  std::memcpy(bytes.data() + 236, values, sizeof values);
  return bytes;
}

}  // namespace

TEST_F(TitleFunctionsTest, PagesThroughTheGlobals)
{
  EXPECT_EQ(Run("return GetTitlePage(), GetTitleMode()"), "-1,-1");
  // From no page, the first step lands on the last page, 3; the next ones wrap to 1 and go on to
  // 2.
  EXPECT_EQ(Run("SetTitleMode(2) SetTitlePageMax(3) NextTitlePage() local a = GetTitlePage() NextTitlePage() "
                "local b = GetTitlePage() NextTitlePage() return a, b, GetTitlePage()"),
            "3,1,2");
  EXPECT_EQ(Run("SetTitlePage(1) BackTitlePage() return GetTitlePage()"), "3");
  EXPECT_EQ(Run("SetTitleMode() return GetTitleMode()"), "0") << "no argument: mode 0";
}

TEST_F(TitleFunctionsTest, ItemFileNamesAreFormattedOnlyForANumber)
{
  EXPECT_EQ(Run("return _AddTitleItem('title_test_%d', 1, nil)"), "false") << "no title state";
  // The decide values tell which file was read: 4 for the literal name with its percent sign, 5
  // and 6 for the formatted one.
  write_data("title_test_%d", PlainRecord(4));
  write_data("title_test_7", PlainRecord(5) + PlainRecord(6));
  Run("InitTitle() BeginAddTitleItem()");
  EXPECT_EQ(Run("return _AddTitleItem('title_test_%d', -1, nil)"), "true") << "n < 0: the text as it stands";
  EXPECT_EQ(Run("return _AddTitleItem('title_test_%d', 7, '')"), "true");
  Run("EndAddTitleItem()");
  // One record from the first file and two from the second, in the order they were added.
  ASSERT_EQ(TitleState()->items.size(), 3u);
  EXPECT_EQ(TitleState()->items[0]->decide, 4);
  EXPECT_EQ(TitleState()->items[2]->decide, 6);

  LogCapture log;
  EXPECT_EQ(Run("return _AddTitleItem(string.rep('a', 200) .. '%d%d', 1, nil)"), "false") << "%d%d: one argument";
  EXPECT_EQ(Run("return _AddTitleItem('%0300d', 1, nil)"), "false") << "longer than 263 characters";
  EXPECT_NE(log.Text().find("Title: AddItem error."), std::string::npos);
}

TEST_F(TitleFunctionsTest, FlagsAndRecollectionsIgnoreWhatIsNotThere)
{
  // The flag byte has one bit per name of its entry: moon is the second name, so 2 marks it and
  // leaves sun unseen.
  Gallery().entries = {"sun+moon"};
  Gallery().flags = {2};
  EXPECT_EQ(Run("return CheckFlag(nil), CheckFlag(''), CheckFlag('moon'), GetSave99Flag(0), GetSave99Flag(5)"),
            "false,false,true,2,0");
  // The final return proves that numbers without an entry do not stop the script.
  EXPECT_EQ(Run("_CallVisual(1, nil, nil, nil) _CallVisual(-1, nil, nil, nil) _MeCall(5, 'x') return 1"), "1");
  EXPECT_EQ(Run("return CheckFullCompFlag(), SetFullCompFlag(nil), CheckFullCompFlag()"), "false,true,true");
  EXPECT_NE(Run("ExitTitle(1)").find("[no object]"), std::string::npos);
}
