/*
 * Drives process bodies that carry a core on the process stack: starting them, drawing until they
 * end, placing the battle in the stack and switching modes. A start takes a maker for the core and
 * answers 1, 0 when no usable core came out, or -1 when a body is already there. The immediate
 * process loses its body in the draw that ends it, while the stepping one keeps it and returns to
 * mode 0. Bodies left at the end of a test are deleted by hand, which takes them off the shared
 * stack.
 */
#include "core_fixture.h"

#include "runtime/process_body.h"
#include "runtime/test_entry.h"
#include "shell/main_thread_requests.h"

#include <stdexcept>
#include <string>

using namespace tobiro;

namespace {

struct battle_core : core::stepping::core_t {
  battle_core(const std::shared_ptr<battle_core>& self) : core::stepping::core_t(self, nullptr, nullptr) {}
  void restart() override
  {
    ++restarts;
    core::stepping::core_t::restart();
  }
  void on_run_end() override { ++run_ends; }
  int restarts = 0;
  int run_ends = 0;
};

// Joins the names from the bottom of the stack to the top.
std::string names()
{
  std::string s;
  for (CProcess* p : CProcess::Stack()) s += (s.empty() ? "" : ",") + p->Name();
  return s;
}

}  // namespace

TEST_F(CoreFixture, StartResults)
{
  process::immediate::process_t camp("Camp");
  // The exception does not leave start, and no body stays behind, so the next start can succeed.
  EXPECT_EQ(camp.start([]() -> std::shared_ptr<core::core_t> { throw std::runtime_error("no camp"); }), 0);
  EXPECT_EQ(camp.body, nullptr);
  EXPECT_EQ(camp.start([] { return pre_shared::make<test_core>(); }), 1);
  ASSERT_NE(camp.body, nullptr);
  EXPECT_EQ(CProcess::Top(), camp.body);
  EXPECT_EQ(camp.body->mode, 1);
  EXPECT_EQ(camp.start([] { return pre_shared::make<test_core>(); }), -1);

  process::stepping::process_t battle("Battle");
  EXPECT_EQ(battle.start([] { return pre_shared::make<test_core>(); }), 0);  // not a stepping core
  EXPECT_EQ(battle.start([] { return pre_shared::make<battle_core>(); }), 1);
  // A started battle rests inactive and invisible until it is run.
  EXPECT_EQ(battle.body->active, 0);
  EXPECT_EQ(battle.body->visible, 0);
  delete battle.body;
  delete camp.body;
  EXPECT_TRUE(CProcess::Stack().empty());
}

TEST_F(CoreFixture, ACampWithoutBusyTokensEndsInItsFirstDraw)
{
  process::immediate::process_t camp("Camp");
  camp.start([] { return pre_shared::make<test_core>(); });
  // Weak, so the test does not itself keep the core alive past the draw.
  std::weak_ptr<core::core_t> core = camp.body->core;
  camp.body->Update(0.016);
  EXPECT_EQ(camp.body->draw(), 0);
  EXPECT_EQ(camp.body, nullptr);
  EXPECT_TRUE(core.expired());
  EXPECT_TRUE(CProcess::Stack().empty());
}

TEST_F(CoreFixture, SettlingPutsTheBattleDirectlyAboveTheScript)
{
  struct row {
    std::vector<const char*> below;  // before the start, which settles too
    std::vector<const char*> above;  // pushed after the start
    bool raise;                      // the battle then moved to the top
    std::string expect;
  } rows[] = {
      {{"Script", "Camp"}, {}, false, "Script,Battle,Camp"},
      {{"Title"}, {}, false, "Battle,Title"},
      {{"Script"}, {"Camp", "Menu"}, true, "Script,Battle,Camp,Menu"},
      {{"Script"}, {"Camp"}, false, "Script,Battle,Camp"},
      {{"Camp"}, {"Over"}, false, "Battle,Camp,Over"},
  };
  for (const row& r : rows) {
    // Filled anew for each row; the hosts and the battle must be off the stack before the next row
    // starts.
    std::vector<std::unique_ptr<host>> others;
    for (const char* name : r.below) others.push_back(std::make_unique<host>(name));
    process::stepping::process_t battle("Battle");
    battle.start([] { return pre_shared::make<battle_core>(); });
    for (const char* name : r.above) others.push_back(std::make_unique<host>(name));
    // In the third row the stack is Script,Battle,Camp,Menu after the pushes and
    // Script,Camp,Menu,Battle after this move; settling brings back the first order. Without a
    // Script the battle goes to the very bottom, as in Battle,Title.
    if (r.raise) CProcess::BringToTop(battle.body);
    battle.settle();
    EXPECT_EQ(names(), r.expect);
    delete battle.body;
  }
}

TEST_F(CoreFixture, ARunEndsAtTheFirstDrawWithoutABusyToken)
{
  host script("Script");
  process::stepping::process_t battle("Battle");
  battle.start([] { return pre_shared::make<battle_core>(); });
  auto* core = static_cast<battle_core*>(battle.system());
  EXPECT_EQ(battle.body->draw(), 1);  // busy until the first restart
  host camp("Camp");
  battle.run();
  EXPECT_EQ(CProcess::Top(), battle.body);
  EXPECT_EQ(battle.body->mode, 1);
  EXPECT_EQ(battle.body->active, 1);
  // The first run is still open, so this one does not restart the core again and the count stays
  // at 1.
  battle.run();
  EXPECT_EQ(core->restarts, 1);

  battle.body->Update(0.016);
  // No busy token is held, so this draw closes the run. It still returns 1, because the body lives
  // on, and the battle sinks back below Camp.
  EXPECT_EQ(battle.body->draw(), 1);
  EXPECT_EQ(core->run_ends, 1);
  EXPECT_FALSE(battle.run_open);
  EXPECT_EQ(battle.body->mode, 0);
  EXPECT_EQ(battle.body->active, 0);
  EXPECT_EQ(names(), "Script,Battle,Camp");
  delete battle.body;
}

TEST_F(CoreFixture, TheBodyHandsWindowMessagesToItsCore)
{
  process::immediate::process_t camp("Camp");
  camp.start([] { return pre_shared::make<test_core>(); });
  int calls = 0;
  auto token = camp.body->core->watch_settings([&calls] { ++calls; });
  EXPECT_EQ(camp.body->OnMessage(nullptr, WM_SETTINGS_CHANGED, 0, 0), 1);
  EXPECT_EQ(calls, 1);
  delete camp.body;
}

TEST_F(CoreFixture, ModeSwitches)
{
  process::stepping::process_t battle("Battle");
  battle.start([] { return pre_shared::make<battle_core>(); });
  struct row {
    int32_t mode;
    int32_t expect_mode;
    bool hold;
    uint8_t active;
  } rows[] = {{1, 1, false, 1}, {-1, -1, true, 1}, {0, 0, false, 0}, {7, 0, false, 0}};
  // All rows use one battle, so each switch starts from the mode the row before left. Mode -1 is
  // active and held, and 7 leaves the mode at 0.
  for (const row& r : rows) {
    battle.set_mode(r.mode);
    EXPECT_EQ(battle.body->mode, r.expect_mode);
    EXPECT_EQ(battle.body->hold, r.hold);
    EXPECT_EQ(battle.body->active, r.active);
  }
  delete battle.body;
}

TEST(TestEntry, TheLastArgumentThatIsNotATestWord)
{
  struct row {
    std::vector<std::u16string> arguments;
    std::optional<std::u16string> expect;
  } rows[] = {
      {{u"stage01", u"battle_test.lua", u"TEST"}, u"stage01"},
      {{u"test"}, u"test"},
      {{u"a", u"b"}, u"b"},
      {{u"Battle_Test", u"test.txt"}, u"test.txt"},
      {{u"dir\\test.lua", u"x"}, u"x"},
      {{}, std::nullopt},
  };
  // In the first row TEST and battle_test.lua are passed over and stage01 is the answer, while
  // test.txt counts as an ordinary argument. A test word standing alone is still returned, and an
  // empty list gives nullopt.
  for (const row& r : rows) EXPECT_EQ(process::test_argument(r.arguments), r.expect);
}
