/*
 * Checks that a menu frame name given by a script resolves to a path in the bitmap folder, and
 * that empty, absolute, drive and parent-folder names give an empty path.
 */
#include <gtest/gtest.h>

#include "foundation/resource_paths.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"
#include "script_api/menu_frame_function.h"

TEST(MenuFrameFunction, NamesStayInTheBitmapFolder)
{
  // The expected path is built from these same tables, so they must be filled first.
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  const std::u16string inside = MenuFramePath(u"frame.png");
  // Stops here on an empty path, since the substr below would throw on fewer than nine characters.
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside, make_resource_path(resource_path_kinds, 17, u"frame.png"));
  EXPECT_EQ(inside.substr(inside.size() - 9), u"frame.png");
  for (const char16_t* refused :
       {u"", u"/etc/frame.png", u"\\frame.png", u"C:\\frame.png", u"..\\frame.png", u"menu\\..\\..\\frame.png"})
    EXPECT_EQ(MenuFramePath(refused), u"")
        << std::string(refused, refused + std::char_traits<char16_t>::length(refused));

  install_script_api();
  LuaTestState lua;
  EXPECT_EQ(lua.Run("_SetMenuDefaultFrame('../../x.png') return 1"), "1") << "refused without an error";
}
