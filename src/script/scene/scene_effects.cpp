/*
 * Collects script effects as actions and hands them to a scene object. AddEffect converts script
 * units into the bits an action holds and appends it to the pending actions in the shared scene
 * state, until a call with kind 0 gives the batch to an object. That object's queue is run at once
 * with step 0, so instant effects do not wait for the next update.
 */
#include "script/scene/scene_effects.h"

#include <cmath>

#include "script/replay_state.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_models.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "shell/volume_levels.h"

namespace {

// As time or ease this means not given: the duration stays 0 without the wait bit, and the ease
// stays linear.
constexpr double kKeepDefault = 1000;

uint32_t FloatBits(double value) { return std::bit_cast<uint32_t>(float(value)); }
// Going through a signed integer keeps negatives: -1.7 is stored as -1, as negative blend modes
// need.
uint32_t IntBits(double value) { return uint32_t(int32_t(std::trunc(value))); }

void StoreValues(SceneAction& action, int32_t kind, double x, double y, int32_t i1, int32_t i2, int32_t i3, int32_t i4,
                 const std::u16string& text)
{
  const main_window::game_area_t& area = main_window::game_area;
  const double s = area.scale;
  switch (kind) {
    case ActionOffset:
    case ActionMoveBy:
      // Coordinates are fractions of 1280 by 720: x 0.5 at scale 1.5 gives 960 pixels. A move to a
      // point also adds the area's corner; a distance must not.
      action.value1 = FloatBits(x * 1280 * s), action.value2 = FloatBits(y * 720 * s);
      break;
    case ActionMoveTo:
      action.value1 = FloatBits(x * 1280 * s + area.rect.left);
      action.value2 = FloatBits(y * 720 * s + area.rect.top);
      break;
    case ActionFade:
      action.value1 = IntBits(x * 255);
      break;
    case ActionScale:
    case ActionScroll:
      action.value1 = FloatBits(x), action.value2 = FloatBits(y);
      break;
    case ActionRotate:
      // Turns become the degrees Rotate expects: 0.25 is stored as 90.
      action.value1 = FloatBits(x * 360);
      break;
    case ActionShake:
      action.value1 = FloatBits(x * s), action.value2 = FloatBits(y * s);
      break;
    case ActionBlend:
      action.value1 = IntBits(x), action.value2 = IntBits(y);
      break;
    case ActionPriority:
      action.value1 = IntBits(x);
      break;
    case ActionMotion:
      action.text = text, action.value1 = IntBits(x);
      break;
    case ActionRewind:
    case ActionLabel:
    case ActionVoice:
      action.text = text;
      break;
    case ActionSound:
      action.text = text;
      // A level above silence, as PlaySceneSound expects: 9000 at master level 50 gives 4500.
      action.value1 = uint32_t(int32_t(std::trunc(x)) * SoundEffectMasterLevel() / 100);
      break;
    case ActionColor:
      action.value1 =
          (uint32_t(i1) & 255) << 24 | (uint32_t(i2) & 255) << 16 | (uint32_t(i3) & 255) << 8 | (uint32_t(i4) & 255);
      break;
    default:
      break;
  }
}

// The collected actions go to the object of that name; an object whose
// queue ends at once leaves the scene.
void HandOver(const std::u16string& text, double x)
{
  ScenarioSceneState& state = SceneState();
  const std::u16string name = text.empty() ? state.current_layer : text;
  const int32_t mode = x >= 1 ? int32_t(std::trunc(x)) : 0;
  // With a shared name the layer goes before the sprite and the sprite before the figure. Without
  // a match the batch is still emptied, or it would reach the next object.
  if (CLayer* layer = FindLayer(name)) {
    MergeLayerActions(*layer, state.pending_actions, mode);
    if (!RunLayerActions(*layer, 0)) ClearSceneObjects(name.c_str());
  } else if (CSprite* sprite = FindSprite(name)) {
    MergeActions(sprite->actions, state.pending_actions, mode);
    if (!RunSpriteActions(*sprite, 0)) ClearSceneObjects(name.c_str());
  } else if (CL2DModel* model = FindModel(name)) {
    MergeModelActions(*model, state.pending_actions, mode);
    if (!RunModelActions(*model, 0)) ClearSceneObjects(name.c_str());
  }
  state.pending_actions.clear();
}

}  // namespace

void AddEffect(int32_t kind, double x, double y, int32_t i1, int32_t i2, int32_t i3, int32_t i4,
               const std::u16string& text, double time, int32_t ease)
{
  if (kind == 0) {
    HandOver(text, x);
    return;
  }
  SceneAction action;
  action.type = kind;
  StoreValues(action, kind, x, y, i1, i2, i3, i4, text);
  // Zeroed before the comparison below, so effects jump to their targets but keep their order.
  if (!GetSystemFlag(AdvEffectEnable)) time = 0;
  if (time != kKeepDefault) {
    // A time of 2 holds the queue for 2 s; -2 runs for 2 s beside the actions after it.
    if (time > 0)
      action.flags |= SceneAction::FLAG_WAIT;
    else
      time = -time;
    action.duration = time;
  }
  if (ease != int32_t(kKeepDefault)) action.ease = ease;
  action.flags |= SceneAction::FLAG_ACTIVE;
  if (Replaying() && !GetSystemFlag(CancelLoadSkip)) AddReplayEffectTime(action.duration);
  SceneState().pending_actions.push_back(std::move(action));
}
