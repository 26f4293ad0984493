#include "demo_save.h"

#include <climits>
#include <cstdio>
#include <string>

#include "game_data/levels.h"
#include "game_data/store/active_player.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "script/script_variables.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/scenario_link.h"

namespace {

using namespace tobiro;

constexpr char16_t kTitle[] = u"Demo: the barn";
// A load re-enters the camp script at this label, which opens the barn and
// then lets the demo go on after its camp.
constexpr char kScript[] = "camp";
constexpr char kLabel[] = "barn";

// The limits the camp tour of a new game sets.
constexpr std::uint32_t kItemLimit = 30;
constexpr std::uint32_t kStorageLimit = 24;

// The valet who joins on the dungeon's second floor was once called by the
// deviltry Devil's Claw (DP cost 1): she lives on the party's DP, which
// each of the player's turns takes one of, and leaves once it runs out.
constexpr std::int32_t kJoiningValet = 1001;
constexpr std::int32_t kDevilsClaw = 570425360;
constexpr float kPartyDp = 3.0f;

// What the start script has done by the time its camp opens: once the barn
// is left it carries on with the scenes after the camp.
constexpr const char* kTrialSteps[] = {"TrialTitleShown",  "TrialGreeted",    "TrialPagesShown", "TrialWayAsked",
                                       "TrialWayAnswered", "TrialPartyShown", "TrialCampShown"};

// The party as the demo's scripts leave it at the barn: both players, the
// purse, the camp's carry and storage limits, youkon to give, three
// valets, Moss with youriki to buy ranks, and three DP for the
// deviltry-called valet who joins in the dungeon.
void stock_the_party()
{
  data::game_data_store().exist.for_change() = {10, 20};
  data::set_active_player(10);
  info::level_result_t ignored;
  data::apply_level_change(data::pc_section_for_change(), ignored, 5, data::level_cap(0), false);
  data::set_integer_value(data::money_entry, 20000);
  data::item_section_for_change(data::game_data_store().items).capacity = kItemLimit;
  data::item_section_for_change(data::game_data_store().strage).capacity = kStorageLimit;
  data::set_youkon(300);
  for (std::int32_t valet : {1002, 1003, 1004}) data::add_valet(valet, INT_MAX);
  data::set_valet_youkon(1002, 2, 10);
  data::set_valet_youkon(1004, 3, 15);
  data::set_valet_youriki(1004, 250);
  data::status_t& status = data::status_section_for_change();
  status.dp = kPartyDp;
  data::unit_state_holder_t& joining = status.units[kJoiningValet];
  joining.name("status unit state");
  joining.for_change().extra = kDevilsClaw;
}

class store_codec final : public game_data_codec_t {
 public:
  bool encode(std::vector<uint8_t>& out) override { return data::encode_game_data(out); }
  bool decode(const uint8_t* begin, const uint8_t* end) override { return data::decode_game_data(begin, end); }
};

}  // namespace

game_data_codec_t& StoreGameDataCodec()
{
  static store_codec codec;
  return codec;
}

tobiro::data::inactive_valet_record_t DemoInactiveRecord()
{
  data::inactive_valet_record_t record;
  record.best = data::exp_for_level(5);
  record.youriki = 120;
  record.youriki_rank = 1;
  record.youkon = {0, 6, 4, 2};
  return record;
}

bool MakeDemoSave(SaveRecord& out)
{
  data::reset_store();
  stock_the_party();
  data::game_data_store().build.for_change()[kDemoRecordRace] = DemoInactiveRecord();

  ScriptVariables().clear();
  SetScriptVariable("TrialVisits", 1);
  for (const char* step : kTrialSteps) SetScriptVariable(step, 1);

  out = SaveRecord{};
  const std::u16string title = kTitle;
  const std::string label = kLabel;
  game_data_codec().install(StoreGameDataCodec());
  LayOutSaveRecord(out, &title, &label);
  std::snprintf(out.header.filename, sizeof out.header.filename, "%s", kScript);
  out.extra = ReplayExtraBlock();
  return AppendGameDataBlock(out);
}
