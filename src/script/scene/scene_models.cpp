/*
 * Puts animated characters into the scene list and drives their lips from the playing voices. A
 * new figure is loaded from its settings or takes the motion state of one already listed, and a
 * unique_ptr holds it until it is complete and passes to its entry. The background command uses
 * the same creation with kind 4, then makes its layer the current one. The lip pass matches voices
 * to figures by name and stores one level per figure.
 */
#include "script/scene/scene_models.h"

#include <algorithm>

#include "backends/direct_sound.h"
#include "foundation/data_name.h"
#include "foundation/resource_paths.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/live2d_manager.h"
#include "script/message/voices.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/script_services.h"
#include "shell/main_window.h"

namespace {

constexpr int kModelPathKind = 16;
constexpr int32_t kBackgroundKind = 4;

// A voice's first two letters name the character whose figure it moves.
struct VoicePrefix {
  std::u16string_view prefix, character;
};
constexpr VoicePrefix kVoicePrefixes[] = {{u"Hn", u"hinaro"}, {u"Ts", u"tsukina"}};

float VoiceLevel(DSSound& voice)
{
  int level = 0;
  if (FAILED(voice.GetLevel(&level))) return 0;
  // Doubled and then limited to 1, so half of the 16-bit range already gives the full value: a
  // level of 8000 becomes about 0.49, and 16384 or more becomes 1.
  return std::min(1.0f, std::max(0.0f, 2.0f * float(level) / 32767.0f));
}

}  // namespace

// A standing figure's name names its character ("s_NAME...").
bool VoiceMovesFigure(std::u16string_view name, int32_t kind, std::u16string_view voice)
{
  for (const VoicePrefix& row : kVoicePrefixes) {
    if (!data_name_starts_with(voice, row.prefix)) continue;
    // The name is tested before the kind, so a background figure named "s_..." still needs its own
    // character's voice. A voice "Hn01" moves "s_hinaro" but not "s_tsukina". The test also
    // ensures the two characters that substr skips.
    if (IsStandName(name)) return data_name_starts_with(name.substr(2), row.character);
    return kind == kBackgroundKind;
  }
  return false;
}

CL2DModel* FindModel(std::u16string_view name)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.model && same_data_name(entry.name, name)) return entry.model;
  return nullptr;
}

CL2DModel* CreateModelObject(int32_t kind, const char16_t* name, const char16_t* model, int32_t priority)
{
  // Tested before the clear, so the scene stays untouched in this case; the later failures leave
  // the name already cleared.
  if (!Live2DRunning()) return nullptr;
  std::u16string entry_name = name ? name : u"";
  if (kind == kBackgroundKind && entry_name.empty()) entry_name = u"BG";
  ClearSceneObjects(entry_name.c_str());
  const std::u16string source = model ? model : u"";
  auto figure = std::make_unique<CL2DModel>();
  if (!source.empty() && source[0] == u'#') {
    CL2DModel* other = FindModel(std::u16string_view(source).substr(1));
    if (!other || !figure->CopyMotionStateFrom(*other)) return nullptr;
  } else {
    const std::u16string path = make_resource_path(resource_path_kinds, kModelPathKind, source.c_str());
    if (!figure->Load(path, kind == kBackgroundKind ? 1 : 3)) return nullptr;
  }
  if (kind == kBackgroundKind) {
    const RECT& r = main_window::game_area.rect;
    figure->position[0] = figure->base_position[0] = float(r.left);
    figure->position[1] = figure->base_position[1] = float(r.top);
  }
  figure->name = entry_name;
  SceneObjectEntry entry;
  entry.kind = kind;
  entry.priority = priority;
  entry.name = entry_name;
  // From here the entry holds the figure, and removing the entry disposes of it.
  entry.model = figure.release();
  SceneObjects().push_back(std::move(entry));
  return SceneObjects().back().model;
}

void SetModelLayer(const std::u16string& model, const std::u16string& layer, int32_t priority)
{
  const std::u16string name = layer.empty() ? u"BG" : layer;
  std::u16string source = model;
  if (model == u"#") {
    source = u"#BG";
  } else if (model.empty() || model[0] != u'#') {
    // Only a model named directly is marked as seen, not a '#' copy.
    scenario_gallery()->mark_seen(model.c_str());
    source = model + u"\\" + model;
  }
  CreateModelObject(kBackgroundKind, name.c_str(), source.c_str(), priority < 0 ? (layer.empty() ? 0 : 1) : priority);
  SceneState().current_layer = name;
}

void MergeModelActions(CL2DModel& model, SceneActionQueue& source, int32_t mode)
{
  MergeActions(model.actions, source, mode);
  // Looks through the merged queue because the merge has emptied the source.
  for (const SceneAction& action : model.actions)
    if (action.type == ActionMoveTo || action.type == ActionMoveBy) model.moved = 1;
}

void UpdateLipSync()
{
  for (SceneObjectEntry& entry : SceneObjects()) {
    CL2DModel* model = entry.model;
    if (!model || !model->voice_lip_sync || !model->LipSyncActive()) continue;
    // Reset on every pass, so the level falls back to 0 once no matching voice plays.
    model->lip_value = 0;
    for (DSSound* voice : PlayingVoices()) {
      if (!voice || voice->name().empty() || !(voice->GetStatus() & DSBSTATUS_PLAYING)) continue;
      if (!VoiceMovesFigure(entry.name, entry.kind, voice->name())) continue;
      model->lip_value = VoiceLevel(*voice);
      break;
    }
  }
}
