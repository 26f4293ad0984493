// The demo's camp script: two players join, then every facility opens in
// turn and its "Result" is logged once the player has left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_data/store/party_script_functions.h"
#include "camp/facilities/camp_script_functions.h"
#include "camp/facilities/facilities.h"
#include "core_fixture.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/log_capture.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "support/script_api_install.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Runs the compiled demo script through the real script engine and leaves its menus as a player
// would.
class CampDemo : public CampCore {
 protected:
  void SetUp() override
  {
    CampCore::SetUp();
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    const std::filesystem::path target = std::filesystem::path(program_folder()) / "script";
    std::filesystem::create_directories(target);
    // The script is copied under a name with the process id and then renamed within the same
    // folder, so test processes running side by side do not read a half-written camp.scb.
    const std::filesystem::path temp = target / ("camp.scb." + std::to_string(::getpid()));
    std::filesystem::copy_file(std::filesystem::path(DEMO_SCRIPT_DIR) / "camp.scb", temp,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(temp, target / "camp.scb");
    ProvidePartyScriptFunctions();
    ProvideCampScriptFunctions();
    install_script_api();
    // Ends an engine left from before, so the script does not start on old state.
    DestroyScriptEngine();
  }
  void TearDown() override
  {
    DestroyScriptEngine();
    CampCore::TearDown();
  }
  // Backs out of every open menu of the camp.
  void leave_camp()
  {
    // Cancels the menu on top and runs a frame for the cancel to take effect, until no node has
    // the focus. The nodes must all be menu nodes, as the cast does not check. The last frame lets
    // the camp itself finish.
    while (std::shared_ptr<node_t> node = top_node()) {
      static_cast<menu_node_t&>(*node).cancel();
      frame();
    }
    frame();
  }
};

TEST_F(CampDemo, EveryFacilityOpensInTurnAndItsResultIsLogged)
{
  // The base setup enters players 10 and 20. Emptying the set means that the two players counted
  // at the end were joined by the script.
  data::game_data_store().exist.for_change() = {};
  LogCapture log;
  std::u16string path = ScriptResourcePath(u"camp");
  ASSERT_TRUE(ExecScriptEntry(&path, "show"));
  RunScript();
  std::vector<const std::type_info*> opened;
  // Seven facilities are expected; the bound of twelve stops a script that keeps opening more.
  for (int step = 0; step < 12 && running_system(); ++step) {
    const auto& facilitator = *running_system()->facilitator;
    opened.push_back(&typeid(facilitator));
    // Only a base camp keeps the script running behind it, and it waits.
    if (opened.back() == &typeid(camp_t)) RunScript();
    leave_camp();
    RunScript();
  }
  EXPECT_EQ(running_system(), nullptr);
  EXPECT_EQ(data::player_section_get().size(), 2u);
  EXPECT_EQ(opened, (std::vector<const std::type_info*>{&typeid(camp_t), &typeid(shop_t), &typeid(refinery_t),
                                                        &typeid(storage_t), &typeid(delivery_t), &typeid(barn_t),
                                                        &typeid(shop_t)}));
  // The lines are looked for one by one, so their order in the log is not checked; the order of
  // opening is checked above.
  const std::string text = log.Text();
  for (const char* line : {"camp: two players join", "camp: open kind 1: true", "camp: kind 1 Result 0",
                           "camp: kind 2 Result 0", "camp: kind 3 Result 0", "camp: kind 4 Result -1",
                           "camp: kind 5 Result -1", "camp: kind 7 Result -1", "camp: kind 6 Result 0"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
