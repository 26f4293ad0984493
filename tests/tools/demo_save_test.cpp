// The demo save the build writes: a save of the game's own format that the
// game loads at its barn, whose record view lists the race it carries.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/party_script_functions.h"
#include "game_data/demo_tables.h"
#include "camp/facilities/camp_script_functions.h"
#include "camp/facilities/command_menu.h"
#include "camp/core_fixture.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menus/storage_menus.h"
#include "camp/valets/record_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "demo_save.h"
#include "foundation/resource_paths.h"
#include "platform/product_identity.h"
#include "save_dump.h"
#include "script/script_engine.h"
#include "script/script_files.h"
#include "script/script_variables.h"
#include "support/script_api_install.h"
#include "seed_save.h"
#include "support/temp_folder.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/scenario_link.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr int kSlot = 9;

std::string demo_bytes() { return temp_folder::read(DEMO_SAVE); }

class DemoSave : public CampCore {
 protected:
  void install_world() override
  {
    static const bool written = (fixture::write_demo_tables(), true);
    (void)written;
  }
  void SetUp() override
  {
    CampCore::SetUp();
    ::setenv("GAME_USER_ROOT", user_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
    ResetSaveState();
    previous_codec_ = &game_data_codec().install(StoreGameDataCodec());
    for (const char* name : {"_global", "camp", "trial"})
      WriteScriptFile(name, temp_folder::read(std::filesystem::path(DEMO_SCRIPT_DIR) / (std::string(name) + ".scb")));
    // The scene after the camp only waits here.
    WriteScriptFile("efftest",
                    "function _efftest_jump_(label) end\nfunction _efftest_loop_(label) end\n"
                    "function _efftest_exist_(label) return true end\n");
    ProvidePartyScriptFunctions();
    ProvideCampScriptFunctions();
    install_script_api();
    DestroyScriptEngine();
  }
  void TearDown() override
  {
    DestroyScriptEngine();
    CampCore::TearDown();
    game_data_codec().install(*previous_codec_);
    ResetSaveState();
    ScriptVariables().clear();
    ::unsetenv("GAME_USER_ROOT");
    init_path_tables(kMakerAndProduct);
  }
  std::shared_ptr<itemlike_menu_t> open_record_view(std::int32_t view)
  {
    dynamic_cast<command_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(75));
    frame();
    auto records = std::dynamic_pointer_cast<record_menu_t>(top_node());
    if (!records) return nullptr;
    records->on_decide(records->current_item(), any::CAny::FromInt(view));
    frame();
    return std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  }

  temp_folder user_;
  game_data_codec_t* previous_codec_ = nullptr;
};

TEST_F(DemoSave, DumpsAsASaveThatResumesAtTheBarn)
{
  const std::string bytes = demo_bytes();
  std::string text;
  ASSERT_TRUE(DumpSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text)) << text;
  for (const char* line : {"title: \"Demo: the barn\"", "script: \"camp\" label \"barn\"", "TrialCampShown = 1",
                           "extra: 12 bytes, kind 1, replay position 0, 0 records"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The game data alone, as the battle replay saves it, dumps as such.
TEST_F(DemoSave, ABareGameDataFileDumpsItsSize)
{
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(data::encode_game_data(bytes));
  std::string text;
  ASSERT_TRUE(DumpSaveFile(bytes.data(), bytes.size(), text)) << text;
  EXPECT_NE(text.find("game data without a save header"), std::string::npos) << text;
  EXPECT_NE(text.find("battle: 0 bytes"), std::string::npos) << text;
  const std::vector<uint8_t> junk(bytes.size(), 0x55);
  EXPECT_FALSE(DumpSaveFile(junk.data(), junk.size(), text));
  EXPECT_NE(text.find("not a save file"), std::string::npos) << text;
}

// Loaded from its slot as the load page loads it, the save brings back the
// saved record and the party, opens the barn, and its record view lists
// the owls as a race that has left; once the barn and then the shop are
// left the demo goes on after its camp.
TEST_F(DemoSave, LoadedItOpensTheBarnWhoseRecordsListTheRaceThatLeft)
{
  const std::string bytes = demo_bytes();
  ASSERT_EQ(SeedSaveSlot(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kSlot), seed_result::installed);
  ASSERT_EQ(LoadGameData(kLoadCommandBase + kSlot), kSaveDone);

  const data::inactive_valet_map_t& records = data::record_section_get();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records.begin()->first, kDemoRecordRace);
  const data::inactive_valet_record_t& owls = records.begin()->second;
  const data::inactive_valet_record_t expected = DemoInactiveRecord();
  EXPECT_EQ(owls.best, expected.best);
  EXPECT_EQ(owls.youriki, expected.youriki);
  EXPECT_EQ(owls.youriki_rank, expected.youriki_rank);
  EXPECT_EQ(owls.youkon, expected.youkon);
  std::vector<std::int32_t> valets;
  for (const auto& [id, valet] : data::valet_section_get()) valets.push_back(id);
  EXPECT_EQ(valets, (std::vector<std::int32_t>{1002, 1003, 1004}));

  RunScript();
  frames(2);
  ASSERT_NE(running_system(), nullptr);
  const auto& facilitator = *running_system()->facilitator;
  EXPECT_EQ(&typeid(facilitator), &typeid(barn_t));
  // The camp tour's limits: the Entrust list counts against a storage of
  // 24, so that a reward stored after the boss reads "Stored 1/24".
  EXPECT_EQ(data::item_section_get(data::game_data_store().items).capacity, 30u);
  data::item_section_for_change(data::game_data_store().strage).items.push_back(data::item_t{});
  EXPECT_EQ(entrust_menu_t::plugin_t(*running_system()).header_label(), std::u16string(u"Stored 1/24"));
  data::item_section_for_change(data::game_data_store().strage).items.clear();
  auto list = open_record_view(77);
  ASSERT_TRUE(list);
  const auto shown = rows(*list);
  const auto owl_row = std::find_if(shown.begin(), shown.end(), [](const auto& row) { return row.first == u"Owls"; });
  ASSERT_NE(owl_row, shown.end());
  EXPECT_TRUE(owl_row->second.ends_with(u" 5     120      12")) << "level, youriki and youkon of the saved record";
  EXPECT_EQ(list->menu->list().GetRowItem(static_cast<int>(owl_row - shown.begin())).colors[0], kWhite);

  // The barn, then the shop after it, are left.
  const auto leave_facility = [&] {
    while (std::shared_ptr<node_t> node = top_node()) {
      static_cast<menu_node_t&>(*node).cancel();
      frame();
    }
    frame();
    RunScript();
  };
  leave_facility();
  ASSERT_NE(running_system(), nullptr) << "the shop follows the barn";
  leave_facility();
  EXPECT_EQ(running_system(), nullptr);
  ASSERT_NE(GetScriptFrameName(0), nullptr);
  EXPECT_EQ(*GetScriptFrameName(0), u"efftest");
  EXPECT_EQ(*GetScriptFrameName(1), u"trial");
}

}  // namespace
