// The base camp's option menu and battle options: the rows that end the
// camp or open the system menu, the settings written at once, the rebuild
// when the settings dialog closes, and the sort modes' balloon texts.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include "camp/facilities/command_menu.h"
#include "camp/facilities/config_menus.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/sort_mode_text.h"
#include "camp/core_fixture.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "platform/posted_messages.h"
#include "platform/product_identity.h"
#include "platform/window_messages.h"
#include "script/script_variables.h"
#include "shell/local_text.h"
#include "shell/main_thread_requests.h"
#include "shell/menu_commands.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Drives the option menus by handing row numbers straight to on_decide, then looks at what the row
// changed: the script variable, the event queue, the stored value or the captions. SetUp gives
// each test its own user folder, and options() and battle_options() open the menus one on top of
// the other from a new camp.
class CampOptions : public CampCore {
 protected:
  void SetUp() override
  {
    CampCore::SetUp();
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    // Runs after the variable is set, so that the tables are built with the temporary folder in
    // place. The last argument of setenv replaces a value left by an earlier test.
    init_path_tables(kMakerAndProduct);
  }
  // The base camp opened by the scenario, with its option menu open.
  config_menu_t& options()
  {
    // An ASSERT macro returns without a value and cannot be used in a function that returns a
    // reference, hence EXPECT here.
    EXPECT_TRUE(run_camp(make_camp_t(false)));
    frame();
    dynamic_cast<command_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(69));
    // A cast to a reference throws when another kind of node is on top, so a row that opened the
    // wrong menu fails here. The reference holds nothing alive; it stays valid while the camp
    // keeps the node.
    return dynamic_cast<config_menu_t&>(*top_node());
  }
  any_config_menu_t& battle_options()
  {
    // Row 68 of the option menu opens the battle options above it.
    options().on_decide(nullptr, any::CAny::FromInt(68));
    return dynamic_cast<any_config_menu_t&>(*top_node());
  }
  static DWORD stored(const char16_t* name)
  {
    // The value starts as 0xFFFFFFFF, which no test expects, so a read that fills in nothing
    // cannot pass for a stored 0.
    DWORD value = 0xFFFFFFFFu, size = 0;
    ReadRegistryValue(u"main", name, &value, sizeof value, &size);
    return value;
  }
  temp_folder root_;
  scoped_settings keep_;
};

TEST_F(CampOptions, RowSeventyFourEndsTheScenarioCampWithResultThree)
{
  // Any value but 3 will do here; it shows that the 3 below was written by the row.
  SetScriptVariable("Result", -1);
  options().on_decide(nullptr, any::CAny::FromInt(74));
  frames(2);
  EXPECT_EQ(running_system(), nullptr);
  EXPECT_EQ(GetScriptVariable("Result"), 3);
}

TEST_F(CampOptions, RowEightyTwoOpensTheSystemMenu)
{
  // Removes user events that are already waiting, so that an older post is not counted as this
  // row's.
  SDL_FlushEvent(SDL_USEREVENT);
  options().on_decide(nullptr, any::CAny::FromInt(82));
  bool posted = false;
  // Empties the whole queue and skips events that do not convert back to a window message or carry
  // another command.
  for (SDL_Event e; SDL_PollEvent(&e);) {
    platform::window_message m{};
    if (posted_message_of(e, m) && m.message == WM_COMMAND && m.wparam == IDM_SYSTEM_MENU) posted = true;
  }
  EXPECT_TRUE(posted);
}

TEST_F(CampOptions, TogglesAreWrittenAtOnceButAnUntouchedDefaultStaysAbsent)
{
  settings::BtlTextVisible = 1;
  settings::BtlSkipEnable = 0;
  settings::BtlSortMode = 2;
  any_config_menu_t& menu = battle_options();
  // Row 71 turns the setting from 1 to 0 and then back to 1, and the stored value is read after
  // each step, with no closing or saving in between.
  menu.on_decide(nullptr, any::CAny::FromInt(71));
  EXPECT_EQ(stored(u"BtlTextVisible"), 0u);
  menu.on_decide(nullptr, any::CAny::FromInt(71));
  EXPECT_EQ(stored(u"BtlTextVisible"), 1u);

  menu.on_decide(nullptr, any::CAny::FromInt(70));
  menu.on_decide(nullptr, any::CAny::FromInt(70));
  // Two toggles end at the starting value 0, yet 0 is stored: a toggle writes even when the result
  // equals the setting the menu opened with. Without a write, stored() would give 0xFFFFFFFF.
  EXPECT_EQ(stored(u"BtlSkipEnable"), 0u);

  // Row -4 below selects mode 3, and by the same count row -3 is mode 2, which is already set.
  // Choosing the current mode writes nothing, so the value stays absent.
  menu.on_decide(nullptr, any::CAny::FromInt(-3));
  EXPECT_FALSE(RegistryValueExists(u"main", u"BtlSortMode"));
  menu.on_decide(nullptr, any::CAny::FromInt(-4));
  EXPECT_EQ(stored(u"BtlSortMode"), 3u);
  EXPECT_EQ(settings::BtlSortMode, 3);
}

TEST_F(CampOptions, ClosingTheSettingsDialogShowsItsValues)
{
  settings::BtlExclamation = 1;
  any_config_menu_t& menu = battle_options();
  // A checked row is known by the code at the end of its caption. The captions are read again at
  // each call, so the same lambda serves before and after the rebuild.
  const auto checked = [&menu](std::size_t row) { return captions(menu)[row].ends_with(u"`{20}"); };
  EXPECT_TRUE(checked(2));
  settings::BtlExclamation = 0;
  // Changing the variable alone does not touch the rows, which keep the captions they were built
  // with until the message arrives.
  EXPECT_TRUE(checked(2));
  running_system()->on_message(nullptr, WM_SETTINGS_CHANGED, 0);
  // The rebuild fills the same menu object again; the reference taken before the message is still
  // in use here.
  EXPECT_FALSE(checked(2));
}

TEST(SortModeTexts, EachModeTakesItsLineAndAllButTheOfferedOneTheClosingNote)
{
  const std::u16string source = get_ui_text(ui_text_table::app, 14);
  const std::u16string note =
      u"Shiftキーを押しながら道具一覧を開いたときは この設定を無視し、整頓コマンドを表示します。";
  EXPECT_EQ(sort_mode_description(source, 0), u"整頓コマンドが表示されません。/{00}" + note);
  EXPECT_EQ(sort_mode_description(source, 1), u"ダンジョン内では整頓コマンドが表示されません。/{00}" + note);
  // Mode 2 shows the sort command anyway, so the note about Shift showing it would add nothing.
  EXPECT_EQ(sort_mode_description(source, 2), u"整頓コマンドが表示されます。");
  EXPECT_EQ(sort_mode_description(source, 3), u"道具一覧を開くたびに自動で整頓します。/{00}" + note);
  // A text the user edited into a long odd shape is scanned in one pass.
  const std::u16string odd = std::u16string(200000, u'\t') + u"x" + std::u16string(200000, u'a') + u"\n\n";
  // The size is the x and its 200000 letters: the tabs before them and the line breaks after them
  // are cut off.
  EXPECT_EQ(sort_mode_description(odd, 0).size(), 200001u);
  // A source without the mode's line gives an empty text, and the note is not added alone.
  EXPECT_EQ(sort_mode_description(u"", 1), u"");
}

}  // namespace
