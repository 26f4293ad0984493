// The command menu: the rows of each facility, refused rows, the rows that
// end a scenario base camp, the return to the title, and the menu as the
// player sees and works it.
#include <gtest/gtest.h>

#include <cstring>

#include <SDL_events.h>

#include "game_data/autosave_mark.h"
#include "game_data/store/game_data_store.h"
#include "game_data/interface/msgbox.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "runtime/widget/menu.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "shell/menu_commands.h"
#include "shell/process.h"
#include "system_menus/save/save_game.h"
#include "system_menus/system_menu/page_stack.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// The camp's gateway as a battle would answer the few questions the
// command rows ask.
struct battle_io : camp_io_t {
  bool in_battle() override { return true; }
  front_objects_t front_objects() override { return front; }
  bool game_mode_flag() override { return mode_flag; }
  bool input_allowed() override { return allowed; }
  // Empty unless a test fills it, so the underfoot row 36 is grey in the battle cases.
  front_objects_t front;
  bool mode_flag = false;
  bool allowed = true;
};

class CampCommands : public CampCore {
 protected:
  // The flags are global and would carry over into the next test.
  void TearDown() override
  {
    SetSystemFlag(SaveEnable, 0);
    SetSystemFlag(LoadEnable, 0);
    CampCore::TearDown();
  }
  // Starts a camp and returns its command menu. A null gateway means the plain camp one. The node
  // tree owns the menu, so the reference is good only until the menu closes. The cast is to a
  // reference and throws if some other node is on top.
  command_menu_t& open(std::shared_ptr<facilitator_t> facility, std::shared_ptr<io_t> io = nullptr)
  {
    if (!io) io = std::make_shared<camp_io_t>();
    EXPECT_EQ(start_camp_process(std::move(io), std::move(facility)), 1);
    frame();
    return dynamic_cast<command_menu_t&>(*top_node());
  }
};

TEST_F(CampCommands, EachFacilityListsItsRowsEnabledOrGrey)
{
  struct Case {
    const char* what;
    // The facility and the gateway are given as factories, so each case builds fresh objects only
    // when its turn comes.
    std::function<std::shared_ptr<facilitator_t>()> facility;
    std::function<std::shared_ptr<io_t>()> io;
    bool two_players;
    bool saving;
    std::vector<std::int32_t> rows;  // negative: grey and disabled
    std::vector<std::uint32_t> colours;
  };
  // Returns a factory for the given mode; mode 0 lists rows 45 and 46, mode 2 has row 53 in their
  // place.
  const auto shop = [](int mode) {
    return [mode] { return std::make_shared<shop_t>(mode, std::vector<std::int32_t>{}); };
  };
  const auto plain = [] { return std::make_shared<camp_io_t>(); };
  const auto in_battle = [](bool mode_flag, bool allowed) {
    return [=] {
      auto io = std::make_shared<battle_io>();
      io->mode_flag = mode_flag;
      io->allowed = allowed;
      return io;
    };
  };
  const std::uint32_t Y = kYellow, W = kWhite, G = kGrey;
  // What turns a row grey: 39 with a single player, 40 while loading is off, 36 with nothing in
  // front, 42 while the input is locked, 38 and 60 when the game mode flag is set. In the two
  // battle cases, where saving is off, rows 40 and 41 are missing altogether rather than grey.
  const Case cases[] = {
      {"shop", shop(0), plain, true, true, {45, 46, 35, 39, 43}, {Y, Y, W, W, W}},
      {"exchange", shop(2), plain, true, true, {53, 35, 39, 43}, {Y, W, W, W}},
      {"refinery",
       [] { return std::make_shared<refinery_t>(); },
       plain,
       true,
       true,
       {44, 46, 35, 39, 43},
       {Y, Y, W, W, W}},
      {"storage, one player",
       [] { return std::make_shared<storage_t>(); },
       plain,
       false,
       true,
       {47, 48, 35, -39, 43},
       {Y, Y, W, G, W}},
      {"delivery", [] { return std::make_shared<delivery_t>(); }, plain, true, true, {49, 35, 39, 43}, {Y, W, W, W}},
      {"barn",
       [] { return std::make_shared<barn_t>(u"field"); },
       plain,
       true,
       true,
       {54, 56, 61, 75, 43},
       {Y, Y, Y, W, W}},
      {"base camp, saving allowed",
       [] { return make_camp_t(false); },
       plain,
       true,
       true,
       {34, 39, 69, 41, -40, 43},
       {W, W, W, W, G, W}},
      {"base camp in a battle, its input locked",
       [] { return make_camp_t(true); },
       in_battle(false, false),
       true,
       false,
       {34, -36, 37, 39, 38, 60, 69, -42},
       {W, G, W, W, W, W, W, G}},
      {"base camp in a battle of the other game mode",
       [] { return make_camp_t(true); },
       in_battle(true, true),
       true,
       false,
       {34, -36, 37, 39, -38, -60, 69, 42},
       {W, G, W, W, G, G, W, W}},
  };
  // A save point has filled the save record.
  std::strcpy(NormalSaveRecord().header.filename, "trial");
  for (const Case& c : cases) {
    // The number of existing players decides row 39, which is why the storage case with player 10
    // alone expects -39.
    data::game_data_store().exist.for_change() = c.two_players ? data::id_set_t{10, 20} : data::id_set_t{10};
    SetSystemFlag(SaveEnable, c.saving ? 1 : 0);
    SetSystemFlag(LoadEnable, 0);
    command_menu_t& menu = open(c.facility(), c.io());
    EXPECT_EQ(payloads(menu), c.rows) << c.what;
    std::vector<std::u16string> expected_captions;
    std::vector<std::uint32_t> colours;
    // The caption comes from the id without its sign, so -39 expects "row 39". Building it from
    // two digits works only for ids below 100.
    for (std::int32_t id : c.rows)
      expected_captions.push_back(u"row " + std::u16string(1, u'0' + std::abs(id) / 10) +
                                  std::u16string(1, u'0' + std::abs(id) % 10));
    // Returning true goes on to the next item. Only the label's first colour is compared.
    menu.menu->for_each_item([&colours](const any::CAny&, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
      colours.push_back(label.colors[0]);
      return true;
    });
    EXPECT_EQ(captions(menu), expected_captions) << c.what;
    EXPECT_EQ(colours, c.colours) << c.what;
    while (std::shared_ptr<node_t> node = top_node()) node->close_lineage();
    // With its nodes closed, the camp needs one more frame to end. The next case can start its own
    // camp only after that, so a camp still running stops the whole test.
    frame();
    ASSERT_EQ(running_system(), nullptr) << c.what;
  }
  // Before the first save point the base camp's Save is grey.
  NormalSaveRecord() = SaveRecord{};
  data::game_data_store().exist.for_change() = data::id_set_t{10, 20};
  SetSystemFlag(SaveEnable, 1);
  command_menu_t& menu = open(make_camp_t(false));
  // Compared with the same camp in the table, row 41 has turned to -41 because the save record is
  // empty. Row 40 is grey as before, since the loop left loading off.
  EXPECT_EQ(payloads(menu), (std::vector<std::int32_t>{34, 39, 69, -41, -40, 43}));
  while (std::shared_ptr<node_t> node = top_node()) node->close_lineage();
  frame();
}

TEST_F(CampCommands, AGreyRowIsRefusedWithItsNotice)
{
  data::game_data_store().exist.for_change() = {10};
  command_menu_t& menu = open(std::make_shared<storage_t>());
  // The decision gets the row's payload, so a grey row arrives as a negative id. The sign alone is
  // enough for the refusal, and the notice is chosen by the id without it.
  menu.on_decide(nullptr, any::CAny::FromInt(-39));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  const auto open_boxes = boxes();
  ASSERT_EQ(open_boxes.size(), 1u);
  EXPECT_EQ(box_lines(*open_boxes[0]), (std::vector<std::u16string>{u"no 39"}));
}

TEST_F(CampCommands, TheUnderfootRowWithNothingInFrontIsRefused)
{
  command_menu_t& menu = open(make_camp_t(false));
  // Row 36 is not listed in this camp, so the id is handed in directly. This refusal plays the
  // same sound as a grey row but opens no box.
  menu.on_decide(nullptr, any::CAny::FromInt(36));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(top_node().get(), &menu);
}

TEST_F(CampCommands, SaveAndLoadEndAScenarioBaseCampWithTheirResult)
{
  struct Case {
    std::int32_t row;
    std::int32_t result;
  };
  for (const Case& c : {Case{41, 1}, Case{40, 2}}) {
    // Starting at -1 makes a result that was never written differ from 0, 1 and 2.
    SetScriptVariable("Result", -1);
    battle::autosave_pending = 1;
    command_menu_t& menu = open(make_camp_t(false));
    menu.on_decide(nullptr, any::CAny::FromInt(c.row));
    frame();
    EXPECT_EQ(running_system(), nullptr) << c.row;
    EXPECT_EQ(GetScriptVariable("Result"), c.result) << c.row;
    // Saving clears the pending autosave mark; loading leaves it at 1.
    EXPECT_EQ(battle::autosave_pending, c.row == 41 ? 0 : 1) << c.row;
  }
}

TEST_F(CampCommands, SaveAndLoadInABattleOpenTheSystemMenusAndTheCampStays)
{
  command_menu_t& menu = open(make_camp_t(true), std::make_shared<battle_io>());
  // The order matters: the save page opens first and is still open when the load row is decided,
  // so the second decision is refused.
  menu.on_decide(nullptr, any::CAny::FromInt(41));
  menu.on_decide(nullptr, any::CAny::FromInt(40));
  frame();
  // The save page opened; the load page cannot open over it.
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001", u"se003"}));
  EXPECT_TRUE(IsStandaloneSaveLoadMenuOpen());
  EXPECT_NE(running_system(), nullptr);
  // The pages are not part of the camp and would stay open for the next test.
  CloseAllPages();
}

TEST_F(CampCommands, ReturningToTheTitleAsksThenTellsThenLeaves)
{
  command_menu_t& menu = open(make_camp_t(true), std::make_shared<battle_io>());
  menu.on_decide(nullptr, any::CAny::FromInt(42));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  auto open_boxes = boxes();
  ASSERT_EQ(open_boxes.size(), 1u);
  // The cast to a reference throws if the open box is a plain notice instead of a question.
  auto& query = dynamic_cast<Interface::query_msgbox_t&>(*open_boxes[0]);
  EXPECT_EQ(box_lines(query), (std::vector<std::u16string>{u"Go", u"No"}));
  // The box has to be up before the key goes down, so frames are run first.
  frames(2);
  press(0x59);  // Y
  frames(3);
  EXPECT_EQ(sounds.back(), u"se001");
  open_boxes = boxes();
  // Still one box: the answer has closed the question, and the farewell stands in its place.
  ASSERT_EQ(open_boxes.size(), 1u);
  EXPECT_EQ(box_lines(*open_boxes[0]), (std::vector<std::u16string>{u"Bye."}));

  // Drops the messages queued so far, so that the search below can find only what leaving the camp
  // posts.
  SDL_FlushEvent(SDL_USEREVENT);
  frames(20);  // the input stays quiet for a moment after a box closes
  press(vk::RETURN);
  frame();
  EXPECT_EQ(running_system(), nullptr);
  // Without a "battle" script the main window goes back to the title.
  bool posted = false;
  // Reads the queue until it is empty and ignores other events; one restart command among them is
  // enough.
  for (SDL_Event e; SDL_PollEvent(&e);) {
    platform::window_message m{};
    if (posted_message_of(e, m) && m.message == WM_COMMAND && m.wparam == IDM_RESTART_SCRIPT) posted = true;
  }
  EXPECT_TRUE(posted);
}

TEST_F(CampCommands, ThePlayerSeesTheBaseCampMenuAndLeavesItWithTheKeys)
{
  look_at_pixels();
  SetScriptVariable("Result", -1);
  ASSERT_TRUE(run_camp(make_camp_t(false)));
  frames(3);
  // The menu's frame stands at its anchor, over the blurred screen.
  EXPECT_FALSE(is_black(pixel(80, 143)));
  EXPECT_TRUE(is_black(pixel(1200, 700)));
  frames(20);
  // The cursor has to end on the last row, the one that leaves. Its result 0 differs from the 1
  // and 2 of saving and loading, and its sound is se002 instead of the accepting se001.
  for (int i = 0; i < 5; ++i) press(vk::DOWN);
  press(vk::RETURN);
  frame();
  EXPECT_EQ(running_system(), nullptr);
  EXPECT_EQ(GetScriptVariable("Result"), 0);
  EXPECT_EQ(sounds.back(), u"se002");
}

}  // namespace
