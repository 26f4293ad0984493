/*
 * Carries out script commands that wait, let scene time pass or prepare a save. The wait commands
 * do not block: they set timers in ScenarioInput and return. SkipSceneTime instead advances the
 * scene at once, or during a replay only adds up the seconds.
 */
#include "script/scene/flow_commands.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "script/message/message_layers.h"
#include "script/message/message_page.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scenario_input.h"
#include "script/scenario_process.h"
#include "script/scene/model_interactions.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_models.h"
#include "script/scene/scene_objects.h"
#include "script/script_services.h"
#include "script/system_flags.h"

namespace {

// Puts the end time just ahead of now, so in skip mode a marked strict wait is still armed with 1.
constexpr double kSkipLead = 0.0001;

// Every wait command begins by taking the message window off the screen.
void HideWindowForWait()
{
  HideMessageLayers(true);
  ShowModeIndicator(false);
}

bool EffectsOff() { return !GetSystemFlag(AdvEffectEnable) || Replaying(); }

}  // namespace

int32_t WaitCommand(const std::u16string& name, bool reset, double seconds)
{
  if (reset) {
    ClearPageText();
    NotifySnapshotPageChanged();
  }
  HideWindowForWait();
  if (EffectsOff()) seconds = 0;
  // A named wait sets no timer. It returns 2 while the object has actions and 1 when it has none;
  // an unknown name gives 0. Layers win over sprites and sprites over models of the same name.
  if (!name.empty()) {
    if (const CLayer* layer = FindLayer(name)) return layer->actions.empty() ? 1 : 2;
    if (const CSprite* sprite = FindSprite(name)) return sprite->actions.empty() ? 1 : 2;
    if (const CL2DModel* model = FindModel(name)) return model->actions.empty() ? 1 : 2;
    return 0;
  }
  ScenarioInputState& in = ScenarioInput();
  if (GetSystemFlag(MsgSkipFlag)) {
    in.wait_remaining = 1;
  } else {
    const double ms = std::trunc(seconds * 1000.0);
    // Converting a double beyond the uint32_t range is undefined, so large values stop at
    // UINT32_MAX. 1.2345 seconds gives 1234; a negative time gives 0.
    in.wait_remaining = ms > 0 ? (ms < 4294967295.0 ? static_cast<uint32_t>(ms) : UINT32_MAX) : 0;
  }
  if (Replaying()) AddReplayEffectTime(in.wait_remaining / 1000.0);
  return 0;
}

void StrictWaitCommand(double end_time, bool mark)
{
  HideWindowForWait();
  double t = end_time;
  if (EffectsOff())
    t = 0;
  else if (GetSystemFlag(MsgSkipFlag))
    t = GetPreciseTime() + kSkipLead;
  ScenarioInputState& in = ScenarioInput();
  in.voice_end_time = Replaying() ? 0 : std::max(0.0, t);
  // A marked wait whose end time is 0 becomes -1, which strict_wait_skipped reports.
  in.strict_wait = !mark ? 0 : in.voice_end_time != 0 ? 1 : -1;
}

void SkipSceneTime(double seconds)
{
  if (Replaying()) {
    AddReplayEffectTime(seconds);
    return;
  }
  scenario_effects()->update(seconds);
  UpdateProcessBelow(seconds);
  UpdateModelInteractions(seconds);
  RestoreTransforms();
  UpdateSceneObjects(seconds);
}

void AbortSavePoint()
{
  const ReplayState& replay = GetReplayState();
  SavePointState& points = SavePoints();
  // The count is only ever raised: 3 with target 7 becomes 7, while 9 stays.
  if (replay.replaying && points.page_count < replay.target_page) points.page_count = replay.target_page;
}

void RequestSnapshotForSave(bool on)
{
  SavePointState& points = SavePoints();
  if (!on) {
    MarkSnapshotPoint();
    return;
  }
  points.snapshot_requested = 1;
  points.allowed_at_previous_mark = 1;
}

void SnapshotForSave(bool on)
{
  SavePointState& points = SavePoints();
  scene_service& scene = *scenario_scene();
  if (on) {
    // The flag is lifted for the snapshot and must be put back on every way out of this block.
    const int32_t disabled = SystemFlagValue(DisableSavePoint);
    StoreSystemFlagValue(DisableSavePoint, 0);
    points.snapshot_requested = 1;
    points.allowed_at_previous_mark = 1;
    scene.update_snapshot();
    // Tested again because update_snapshot may already have settled the request.
    if (points.snapshot_requested) scene.take_snapshot();
    StoreSystemFlagValue(DisableSavePoint, disabled);
    return;
  }
  if (points.snapshot_requested) scene.take_snapshot();
}
