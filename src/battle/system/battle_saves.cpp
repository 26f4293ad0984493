/*
 * Runs the battle's two kinds of save. The automatic one either waits as a mark in
 * autosave_pending or builds its data at once if autosave_allowed() agrees; the labelled one needs
 * a running battle and carries the floor's name. battle_requests_t forwards both to callers that
 * know only the autosave_requests_t interface.
 */
#include "battle/system/battle_saves.h"

#include "battle/system/battle_system.h"
#include "foundation/format.h"
#include "game_data/autosave_mark.h"
#include "game_data/floor/floor_names.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "script/scene/save_points.h"
#include "script/system_flags.h"
#include "system_menus/save/save_game.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t floor_save_text = 104;
constexpr std::uint32_t unnamed_save_text = 20;

class battle_requests_t final : public autosave_requests_t {
 public:
  void request(bool now, bool finish) override { request_autosave(now, finish); }
  // The qualifier is needed: the bare name would find this member and recurse without end.
  void save_with_floor_label() override { battle::save_with_floor_label(); }
};

}  // namespace

bool autosave_allowed()
{
  // The game's saving switch is turned on when a game starts or is loaded.
  if (const system_t* system = running_system()) return !system->lifecycle.save_disabled();
  return GetSystemFlag(SaveEnable);
}

void request_autosave(bool now, bool finish)
{
  // A deferred request is marked even while saving is disabled; the permission is tested only when
  // a save is to run now.
  if (!now) {
    autosave_pending = 1;
    return;
  }
  if (!autosave_allowed()) return;
  BuildSaveData(nullptr, nullptr, {.confirmed = true});
  if (finish) MarkSnapshotPoint();
  autosave_pending = 0;
}

std::u16string floor_save_label()
{
  const std::u16string name = floor_display_name_ex(data::get_integer_value(data::floor_id_entry));
  if (name.empty()) return std::u16string(bt_text_view(0, unnamed_save_text));
  // The floor's name is shown as it is, whatever signs it holds.
  return format_checked(bt_text_view(0, floor_save_text), name.c_str());
}

void save_with_floor_label()
{
  const system_t* system = running_system();
  // Unlike the automatic save, this one does not fall back on the system flag outside a battle.
  if (!system || system->lifecycle.save_disabled()) return;
  std::u16string label = floor_save_label();
  std::string scenario_label = battle_save_label;
  BuildSaveData(&label, &scenario_label, {.save_now = true, .confirmed = true, .interrupt = true});
}

autosave_requests_t& battle_autosave_requests()
{
  static battle_requests_t requests;
  return requests;
}

}  // namespace tobiro::battle
