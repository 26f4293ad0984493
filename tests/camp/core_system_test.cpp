// The camp as a process: opening by script kind, what runs behind it, the
// system menu, the end of the camp and what each facility reports.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "game_data/store/valet_script_functions.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/data/camp_io.h"
#include "camp/camp_node.h"
#include "camp/facilities/camp_script_functions.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/menu.h"
#include "runtime/process_body.h"
#include "runtime/state_maker.h"
#include "script/script_variables.h"
#include "script_api/api_package.h"
#include "script_api/fixed_answer_functions.h"
#include "shell/process.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

class CampSystem : public CampCore {
 protected:
  // The three providers run before BindCampGlobals fills the fresh Lua state, so that chunks can
  // call the camp, valet and fixed-answer functions.
  void SetUp() override
  {
    CampCore::SetUp();
    ProvideCampGlobals(FixedAnswerFunctions());
    ProvideValetScriptFunctions();
    ProvideCampScriptFunctions();
    L = luaL_newstate();
    luaL_openlibs(L);
    BindCampGlobals(L);
  }
  void TearDown() override
  {
    lua_close(L);
    CampCore::TearDown();
  }
  // The results of a chunk, joined with commas.
  std::string run(const std::string& chunk)
  {
    // Results are counted from the stack height before the chunk, so values already there are not
    // taken for answers. If the chunk fails, its error message is returned as the text and shows
    // up in the failed comparison.
    const int base = lua_gettop(L);
    if (luaL_dostring(L, chunk.c_str()) != 0) return lua_tostring(L, -1);
    std::string out;
    for (int i = base + 1; i <= lua_gettop(L); ++i) {
      if (!out.empty()) out += ",";
      // Booleans are written out by hand because lua_tostring gives null for them. Chunks should
      // otherwise return only numbers or strings, since it gives null for nil and tables too.
      out += lua_isboolean(L, i) ? (lua_toboolean(L, i) ? "true" : "false") : lua_tostring(L, i);
    }
    lua_settop(L, base);
    return out;
  }
  static system_t* camp() { return running_system(); }
  // Leaves every open camp menu as the player would, with its back input.
  void leave_camp()
  {
    // Cancelling closes the newest menu and brings up the one below, so the loop ends when no node
    // is left. The cast is unchecked and relies on every top node being a menu.
    while (std::shared_ptr<node_t> node = top_node()) {
      static_cast<menu_node_t&>(*node).cancel();
      frame();
    }
    frame();
  }

  lua_State* L = nullptr;
};

// A stand-in for the scenario process: counts its updates and whether it
// was the top process while it ran.
struct script_process : CProcess {
  // Constructing the object is enough to put it on the process stack. A script made before the
  // camp therefore lies below it.
  script_process() : CProcess("Script") {}
  int32_t Update(double) override
  {
    ++updates;
    // The position is noted during the update itself, because by the end of the frame the camp can
    // be on top again.
    on_top = CProcess::Top() == this;
    return 1;
  }
  int updates = 0;
  bool on_top = false;
};

TEST_F(CampSystem, DatCampOpensTheFacilityOfItsKind)
{
  struct Case {
    const char* call;
    const char* answer;
    const std::type_info* facility;  // null: nothing opens
  };
  const Case cases[] = {
      {"_DAT_Camp(1)", "true", &typeid(camp_t)},
      {"_DAT_Camp(2, 5)", "true", &typeid(shop_t)},
      {"_DAT_Camp(3)", "true", &typeid(refinery_t)},
      {"_DAT_Camp(4)", "true", &typeid(storage_t)},
      {"_DAT_Camp(5)", "true", &typeid(delivery_t)},
      {"_DAT_Camp(6, {5})", "true", &typeid(shop_t)},
      {"_DAT_Camp(7, 'field')", "true", &typeid(barn_t)},
      {"_DAT_Camp(0)", "false", nullptr},
      {"_DAT_Camp(8)", "false", nullptr},
      {"_DAT_Camp(-1)", "false", nullptr},
      {"_DAT_Camp()", "false", nullptr},
  };
  for (const Case& c : cases) {
    // The answer and the running system are checked apart, so a call that answers false but still
    // opens a camp fails too. Kinds 1 to 7 open a facility; 0, 8, -1 and no kind at all do not.
    EXPECT_EQ(run(std::string("return ") + c.call), c.answer) << c.call;
    system_t* system = camp();
    ASSERT_EQ(system != nullptr, c.facility != nullptr) << c.call;
    if (!system) continue;
    // typeid applied to a reference to a polymorphic object gives the type it was made as, so this
    // tells a shop_t from the other facilitators.
    const auto& facilitator = *system->facilitator;
    EXPECT_EQ(typeid(facilitator), *c.facility) << c.call;
    EXPECT_TRUE(CProcess::IsTop("Camp")) << c.call;
    // The camp has to be gone before the next call: a start while one is running answers true
    // without opening anything, and the next case would then look at the old facility.
    leave_camp();
    EXPECT_EQ(camp(), nullptr) << c.call;
  }
}

// Without the viewers' balloon every facility opens, its first menu takes
// the cursor's moves and the camp closes: the menus describe nothing.
TEST_F(CampSystem, WithoutTheBalloonEveryFacilityStillRuns)
{
  // The empty maker is declared before its installation, so it outlives it. The installation
  // covers the fixture's own balloon maker until the case ends.
  null_balloon_viewer_maker_t no_balloon;
  const scoped_install<balloon_viewer_maker_t> installed(balloon_viewer_maker(), no_balloon);
  for (const char* call :
       {"_DAT_Camp(1)", "_DAT_Camp(2, 5)", "_DAT_Camp(3)", "_DAT_Camp(4)", "_DAT_Camp(5)", "_DAT_Camp(7, 'field')"}) {
    ASSERT_EQ(run(std::string("return ") + call), "true") << call;
    ASSERT_NE(camp(), nullptr) << call;
    EXPECT_EQ(camp()->balloon_viewer, nullptr) << call;
    frames(3);
    for (int i = 0; i < 4; ++i) press(vk::DOWN);
    leave_camp();
    EXPECT_EQ(camp(), nullptr) << call;
  }
}

TEST_F(CampSystem, AStartWhileACampRunsAnswersTrueAndOpensNothing)
{
  ASSERT_EQ(run("return _DAT_Camp(4)"), "true");
  // The second start asks for a different kind, so the unchanged pointer, the storage facility and
  // a stack of one process together show that the first camp was neither replaced nor covered by
  // another.
  system_t* first = camp();
  EXPECT_EQ(run("return _DAT_Camp(3)"), "true");
  EXPECT_EQ(camp(), first);
  const auto& facilitator = *first->facilitator;
  EXPECT_EQ(typeid(facilitator), typeid(storage_t));
  EXPECT_EQ(CProcess::Stack().size(), 1u);
}

// A key reported down before the camp opened, which the devices no longer
// hold, is read again when the camp starts instead of counting as a press.
TEST_F(CampSystem, StartingTheCampReadsTheHeldKeysAgain)
{
  input_.keyboard = std::make_unique<DIApplication::keyboard_block>();
  input_.keyboard->keys[0x0D] = 0x80;
  ASSERT_EQ(run("return _DAT_Camp(4)"), "true");
  EXPECT_EQ(input_.keyboard->keys[0x0D], 0);
  EXPECT_EQ(input_.keys[0x0D], 0);
  input_.keyboard.reset();
}

TEST_F(CampSystem, ShopGoodsComeFromTheNumbersOfTheTableInFileOrderOnce)
{
  // The string in the list is skipped, leaving 5 and 7. The goods come out as club, herb, stone
  // although club has the highest id of the three, so the order is that of the unit file and not
  // of the ids.
  ASSERT_EQ(run("return _DAT_Camp(2, {5, 'x', 7})"), "true");
  const auto& shop = dynamic_cast<shop_t&>(*camp()->facilitator);
  std::vector<std::int32_t> ids;
  for (const info::unitinf_t* r : shop.goods.records) ids.push_back(r->id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{core_world::club, core_world::herb, core_world::stone}));
}

TEST_F(CampSystem, ValetGlobalsAnswerInPairs)
{
  // The second value tells whether the valet was newly added: true the first time, false when 1001
  // is already there and false for id 0. The first value repeats the id in each case.
  EXPECT_EQ(run("return BTL_AddValet(1001)"), "1001,true");
  EXPECT_EQ(run("return BTL_AddValet(1001)"), "1001,false");
  EXPECT_EQ(run("return BTL_AddValet(0)"), "0,false");
  EXPECT_EQ(run("return BTL_GetZakoLevel()"), "0,0");
  // select('#') counts the returned values, which tells a function that returns nothing from one
  // that returns nil.
  EXPECT_EQ(run("return select('#', BTL_ResetDisableZako(1))"), "0");
}

TEST_F(CampSystem, TheScriptRunsOnTopBehindAScenarioBaseCampOnly)
{
  script_process script;
  // This camp leaves the script running: it updates once a frame and sees itself on top while
  // doing so, though the camp is back on top when the frame is over. The shop started further down
  // holds the script at 0 updates.
  ASSERT_TRUE(run_camp(make_camp_t(false)));
  frames(3);
  EXPECT_EQ(script.updates, 3);
  EXPECT_TRUE(script.on_top);
  EXPECT_TRUE(CProcess::IsTop("Camp"));
  leave_camp();

  // Leaving the camp ran more frames, so the counter is set back before the shop is tried.
  script.updates = 0;
  ASSERT_TRUE(run_camp(std::make_shared<shop_t>(0, std::vector<std::int32_t>{})));
  frames(3);
  EXPECT_EQ(script.updates, 0);
  leave_camp();
  EXPECT_TRUE(CProcess::IsTop("Script"));
}

TEST_F(CampSystem, ClosingTheSystemMenuPutsTheCampBelowItAndReannouncesEveryCursor)
{
  ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
  frame();
  auto& menu = static_cast<menu_node_t&>(*top_node());
  int announced = 0;
  // The menu's cursor callback is replaced by a counter, so each new announcement of the cursor
  // position adds one.
  menu.menu->list().OnCursorMove = [&announced](menu2::CMenu2&, const menu2::Cell&) { ++announced; };
  CProcess* camp_process = CProcess::Top();
  script_process script;
  CProcess system_menu("SystemMenu");
  // The stack is now camp, system menu, script from the bottom up. Only the call with both
  // arguments false changes it, to script, camp, system menu; the two calls before leave the order
  // and the cursor alone.
  CProcess::BringToTop(&script);

  sysmenu_care_t::on_system_menu(true, false);
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(CProcess::IsTop("Script"));
  sysmenu_care_t::on_system_menu(false, true);
  EXPECT_EQ(announced, 0);

  sysmenu_care_t::on_system_menu(false, false);
  const std::vector<CProcess*>& stack = CProcess::Stack();
  ASSERT_EQ(stack.size(), 3u);
  EXPECT_EQ(stack[2], &system_menu);
  EXPECT_EQ(stack[1], camp_process);
  EXPECT_EQ(announced, 1);
  // The focus stack is emptied as well, although the menu is still open.
  EXPECT_TRUE(focus_stack().empty());
  CProcess::Remove(&system_menu);
}

// The facility's destructor writes its finding here, as the object itself is gone by the time the
// test can look.
bool io_alive_at_release = false;

TEST_F(CampSystem, TheCampEndsTheFrameAfterItsLastMenuAndKeepsInputQuiet)
{
  // The facility goes first (its "Result" may still read the party), then
  // the gateway.
  struct watched_storage : storage_t {
    explicit watched_storage(std::weak_ptr<io_t> io_) : io(std::move(io_)) {}
    ~watched_storage() override { io_alive_at_release = !io.expired(); }
    std::weak_ptr<io_t> io;
  };
  io_alive_at_release = false;
  auto io = std::make_shared<camp_io_t>();
  const std::weak_ptr<io_t> io_weak = io;
  // The test hands over its only strong pointer to the gateway and keeps a weak one. The gateway's
  // lifetime then depends on the camp alone, and its expiry at the end is meaningful.
  ASSERT_EQ(start_camp_process(std::move(io), std::make_shared<watched_storage>(io_weak)), 1);
  frame();
  system_t* system = camp();
  ASSERT_NE(system, nullptr);
  // The state maker is held separately so it can still be read however the system ends.
  std::shared_ptr<core::state_maker_t> maker = system->state_maker;
  static_cast<menu_node_t&>(*top_node()).cancel();
  // The last menu is gone at once, but the system stays until the next frame. In between, the
  // state maker already has its quarter second of quiet input.
  EXPECT_EQ(live_camp_nodes(), 0);
  EXPECT_EQ(camp(), system);
  EXPECT_DOUBLE_EQ(maker->input_quiet, 0.25);
  frame();
  EXPECT_EQ(camp(), nullptr);
  EXPECT_TRUE(io_alive_at_release);
  EXPECT_TRUE(io_weak.expired());
  // A single back sound in the whole list means that closing the camp adds no further one.
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"}));
}

TEST_F(CampSystem, EachFacilityReportsItsResultWhenTheCampEnds)
{
  struct Case {
    const char* what;
    // Each facility is made only when its case runs, so it starts with fresh flags and none is
    // kept alive by the table.
    std::function<std::shared_ptr<facilitator_t>()> make;
    std::int32_t result;  // -1: left as it was
  };
  const Case cases[] = {
      {"shop, nothing traded", [] { return std::make_shared<shop_t>(0, std::vector<std::int32_t>{}); }, 0},
      {"shop, goods bought",
       [] {
         auto s = std::make_shared<shop_t>(0, std::vector<std::int32_t>{});
         // The flags are named from the shop's side: sold means the player bought and counts 1,
         // bought means the player sold and counts 2. With both set the result is 1 + 2 = 3.
         s->sold = true;
         return s;
       },
       1},
      {"shop, items sold",
       [] {
         auto s = std::make_shared<shop_t>(2, std::vector<std::int32_t>{});
         s->bought = true;
         return s;
       },
       2},
      {"shop, both",
       [] {
         auto s = std::make_shared<shop_t>(0, std::vector<std::int32_t>{});
         s->sold = s->bought = true;
         return s;
       },
       3},
      {"scenario base camp", [] { return make_camp_t(false); }, 0},
      {"scenario base camp, option menu's result",
       [] {
         auto c = make_camp_t(false);
         c->result = 3;
         return c;
       },
       3},
      {"base camp from a battle", [] { return make_camp_t(true); }, -1},
      {"refinery", [] { return std::make_shared<refinery_t>(); }, 0},
      {"refinery, refined",
       [] {
         auto r = std::make_shared<refinery_t>();
         r->refined = true;
         return r;
       },
       1},
      {"storage", [] { return std::make_shared<storage_t>(); }, -1},
      {"delivery", [] { return std::make_shared<delivery_t>(); }, -1},
      {"barn", [] { return std::make_shared<barn_t>(std::nullopt); }, -1},
  };
  for (const Case& c : cases) {
    // Starting from -1 tells a facility that reports 0 from one that reports nothing. The check
    // after the first frame shows that nothing is written while the camp is still open.
    SetScriptVariable("Result", -1);
    ASSERT_TRUE(run_camp(c.make())) << c.what;
    frame();
    EXPECT_EQ(GetScriptVariable("Result"), -1) << c.what;
    leave_camp();
    EXPECT_EQ(GetScriptVariable("Result"), c.result) << c.what;
  }
}

TEST_F(CampSystem, WhileABattleRunsTheCampWorksOnItsGateway)
{
  struct battle_gateway : battle_link_t {
    // The same gateway is handed out on every call, so comparing pointers is enough to tell
    // whether the camp took it.
    std::shared_ptr<io_t> make_battle_io() override { return io; }
    std::shared_ptr<io_t> io = std::make_shared<camp_io_t>();
  } battle;
  ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
  // The battle object exists but is not installed yet, so this camp has to use a gateway of its
  // own. After the installation below, the same facility gets the battle's.
  EXPECT_NE(camp()->io, nullptr);
  EXPECT_NE(camp()->io, battle.io);
  leave_camp();
  scoped_install<battle_link_t> running(battle_link(), battle);
  ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
  EXPECT_EQ(camp()->io, battle.io);
  leave_camp();
}

TEST_F(CampSystem, BattleRequestsOpenTheBaseCampOrAShortcutOnly)
{
  std::shared_ptr<core::core_t> held = run_camp_from_battle(std::make_shared<camp_io_t>(), 1, 0);
  // The returned pointer is the running system itself, not a separate handle.
  EXPECT_EQ(held.get(), static_cast<core::core_t*>(camp()));
  ASSERT_TRUE(held);
  EXPECT_FALSE(camp()->facilitator->hide_battle);
  // The pointer shares ownership of the system, so it is let go before the camp is asked to end.
  held.reset();
  leave_camp();
  sounds.clear();
  // Request 2 with a second number of 0 opens nothing: the result is null and the only sound is
  // se003.
  EXPECT_FALSE(run_camp_from_battle(std::make_shared<camp_io_t>(), 2, 0));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
}

}  // namespace
