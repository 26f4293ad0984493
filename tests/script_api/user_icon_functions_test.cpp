// The user icon globals as scripts see them.
#include <gtest/gtest.h>

#include "script/lua_test_state.h"
#include "support/script_api_install.h"

namespace {

class UserIconFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  // The icon sheet doesn't belong to the Lua state, so it is released after each test to bring
  // back the default geometry.
  void TearDown() override { lua_.Run("_ReleaseUserIcon()"); }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

}  // namespace

TEST_F(UserIconFunctionsTest, NoPathReleasesTheSheet)
{
  // nil and an empty path are treated alike. The 4, 5 and 6 passed along are ignored and the
  // geometry reads 16 throughout.
  for (const char* path : {"nil", "''"}) {
    EXPECT_EQ(Run(std::string("return tolua.type(_LoadUserIcon(") + path + ", 4, 5, 6))"), "BOOL") << path;
    EXPECT_EQ(Run("local i = _GetUserIconInfo() return i.div_x, i.div_y, i.size"), "16,16,16") << path;
    EXPECT_EQ(Run("return _GetUserIconPath()"), "");
  }
}

TEST_F(UserIconFunctionsTest, AFailedLoadKeepsTheNewGeometry)
{
  EXPECT_EQ(Run("return _LoadUserIcon('no_such_icons', 8, 4, 24) ~= nil"), "true") << "a box is true whatever it holds";
  EXPECT_EQ(Run("return _GetUserIconPath()"), "");
  // The geometry is taken over although no sheet was loaded and the path is empty. Only a release
  // returns it to 16.
  EXPECT_EQ(Run("local i = _GetUserIconInfo() return i.div_x, i.div_y, i.size"), "8,4,24");
  Run("_ReleaseUserIcon()");
  EXPECT_EQ(Run("local i = _GetUserIconInfo() return i.div_x, i.div_y, i.size"), "16,16,16");
}

TEST_F(UserIconFunctionsTest, TheRecordIsTheScriptsOwnCopy)
{
  // The size is a whole number, so 20.9 is cut to 20. A second record still reads 16, which shows
  // that the write stayed in the first.
  EXPECT_EQ(Run("local i = _GetUserIconInfo() i.size = 20.9 return i.size, _GetUserIconInfo().size"), "20,16");
  EXPECT_NE(Run("local i = _GetUserIconInfo() i.size = 'big'").find("invalid type in variable assignment."),
            std::string::npos);
  EXPECT_NE(Run("_ReleaseUserIcon(1)").find("[no object]"), std::string::npos);
}
