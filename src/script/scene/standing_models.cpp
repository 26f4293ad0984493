/*
 * Shows, moves and removes the standing figures that are models, kept as scene objects of kind 3.
 * ShowStandingModel looks a figure up by key: a full match stays or moves, while anything else
 * retires the figure it replaces and creates a new one. StandModelCommand wraps this for the
 * script with its fade time, and clears all such figures when given neither a name nor a place.
 * Place 1 stands for no particular place throughout.
 */
#include "script/scene/standing_models.h"

#include <algorithm>

#include "script/replay_state.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_models.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/standing_pictures.h"
#include "script/system_flags.h"
#include "shell/frame_control.h"

namespace {

constexpr int32_t kStandModelKind = 3;
constexpr float kFadeOutLimit = 0.3f;
constexpr double kHeldFadeTime = 1.0 / 30.0;
constexpr int32_t kHeldFrames = 2;

bool IsModel(const SceneObjectEntry& entry) { return entry.model != nullptr; }

SceneObjectEntry* FindAtPlace(int32_t place)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.kind == kStandModelKind && entry.model && entry.model->stand_position == place) return &entry;
  return nullptr;
}

CL2DModel* MoveFigure(SceneObjectEntry& entry, int32_t place, float fade, int32_t ease)
{
  CL2DModel& model = *entry.model;
  const SceneAction* last_fade = nullptr;
  // Run before the search below, which looks at the actions still in the model's queue.
  if (!model.actions.empty()) RunModelActions(model, -1.0);
  for (const SceneAction& action : model.actions)
    if (action.type == ActionFade) last_fade = &action;
  const StandPlace& to = StandPlaceAt(place);
  float x = 0, y = 0;
  StandPlacePoint(place, x, y);
  SceneActionQueue queue{MakeAction(ActionMoveTo, x, y, -fade, ease),
                         MakeAction(ActionScale, to.scale, to.scale, fade, ease)};
  // A fade still queued is queued again with its own target, in at most 0.3 seconds: a move of 1.0
  // gives it 0.3, one of 0.1 gives it 0.1.
  if (last_fade) queue.push_back(MakeIntAction(ActionFade, int32_t(last_fade->value1), std::min(fade, kFadeOutLimit)));
  MergeModelActions(model, queue, 0);
  // FindAtPlace and the next full match go by this number, so it names the new place as soon as
  // the move is queued.
  model.stand_position = place;
  entry.priority = to.priority;
  return &model;
}

}  // namespace

CL2DModel* ShowStandingModel(const std::u16string& name, int32_t place, float fade, int32_t ease,
                             const std::u16string* key_given)
{
  if (place < 0 || place >= kStandPlaceCount) return nullptr;
  if (!GetSystemFlag(AdvEffectEnable)) fade = 0;
  const std::u16string key = key_given ? *key_given : name;

  SceneObjectEntry* old = nullptr;
  const StandFound found = FindStandingByKey(key, place, IsModel);
  if (found.match == StandKeyMatch::Full) {
    // Without a particular place, or with the one it already has, the figure is returned
    // untouched.
    if (place != 1 && place != found.entry->model->stand_position) return MoveFigure(*found.entry, place, fade, ease);
    return found.entry->model;
  }
  if (found.match == StandKeyMatch::Variant) {
    old = found.entry;
  } else {
    // A new figure without a place goes to place 3 and replaces the model standing there, if any.
    if (place == 1) place = 3;
    old = FindAtPlace(place);
  }

  float x = 0, y = 0, scale = 1;
  int32_t priority = 0;
  if (!old || place != 1) {
    StandPlacePoint(place, x, y);
    scale = StandPlaceAt(place).scale;
    priority = StandPlaceAt(place).priority;
  } else {
    // A variant shown without a place takes over where the old figure is right now, even in the
    // middle of a move. These values are read before the old figure is retired.
    x = old->model->position[0], y = old->model->position[1];
    scale = old->model->scale[0];
    place = old->model->stand_position;
    priority = old->priority;
  }

  // Runs for an empty name too, so an empty name with a place just takes away the model standing
  // there.
  SceneActionQueue fade_in = RetireStandingFigure(
      old, !name.empty(), fade, [&](SceneActionQueue& fade_out) { MergeModelActions(*old->model, fade_out, 0); });
  if (name.empty()) return nullptr;

  // The model lies in a folder of its own name: "abc" becomes "abc\abc".
  const std::u16string path = name + u"\\" + name;
  CL2DModel* model = CreateModelObject(kStandModelKind, key.c_str(), path.c_str(), priority);
  // On failure the old figure has already been retired, so the place ends up without a model.
  if (!model) return nullptr;
  model->position[0] = model->base_position[0] = x;
  model->position[1] = model->base_position[1] = y;
  model->scale[0] = model->scale[1] = scale;
  model->stand_position = place;
  if (!fade_in.empty()) MergeModelActions(*model, fade_in, 0);
  return model;
}

void StandModelCommand(const std::u16string& name, int32_t place, double time, int32_t ease)
{
  const double fade = StandFadeTime(time);
  if (!name.empty() || place != 1) {
    // A replay rebuilds the scene without fades.
    const double shown_fade = Replaying() ? 0 : fade;
    ShowStandingModel(name, place, float(shown_fade), ease, &name);
    // Loading a character can take long enough that the next frame's step
    // would swallow most of its fade: the frame clock starts afresh for two
    // frames, so the fade begins from its first step.
    if (shown_fade > kHeldFadeTime) frame_control.skip_counter = std::max(frame_control.skip_counter, kHeldFrames);
    // Set even when no model was created, and emptied when the name is empty; commands given no
    // layer name refer to this one.
    SceneState().current_layer = name;
    return;
  }
  // The cross-fade is started while the figures are still in the scene, before their objects are
  // released and their entries removed.
  CrossFadeScene(float(fade));
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.kind == kStandModelKind) ReleaseEntryObjects(entry);
  SceneObjects().remove_if([](const SceneObjectEntry& entry) { return entry.kind == kStandModelKind; });
}
