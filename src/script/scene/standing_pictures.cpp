/*
 * Keeps stand figures as entries of SceneObjects(), each with a picture layer that records its
 * place. StandCommand works out the fade, then ShowStandingPicture looks for an entry that meets
 * the key and moves it, leaves it, or retires it and creates a new layer. Moves and fades are
 * queued as actions and merged into a layer. Retiring a figure may erase its entry, so whatever is
 * needed from it is read beforehand.
 */
#include "script/scene/standing_pictures.h"

#include <functional>
#include <algorithm>

#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "script/replay_state.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/system_flags.h"
#include "shell/main_window.h"

namespace {

constexpr int kPicturePathKind = 17;
constexpr int32_t kStandKind = 1;
constexpr float kDefaultFade = 0.3f;

// Indexed straight by place number. Rows 1 and 3 are equal, so place 1 can fall back to 3 with the
// same position, scale and priority.
constexpr StandPlace kPlaces[kStandPlaceCount] = {
    {0, 0, 0, 0},
    {0.5f, 0.45f, 0.8f, 110},
    {0.5f, 0.54f, 1.2f, 120},
    {0.5f, 0.45f, 0.8f, 110},
    {0.25f, 0.45f, 0.8f, 108},
    {0.75f, 0.45f, 0.8f, 109},
    {0.5f, 0.5f, 0.6f, 100},
    {0.2f, 0.5f, 0.6f, 98},
    {0.8f, 0.5f, 0.6f, 99},
    {0.2f, 0.45f, 0.8f, 106},
    {0.8f, 0.45f, 0.8f, 107},
};

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsPicture(const SceneObjectEntry& entry) { return entry.layer != nullptr; }

SceneObjectEntry* FindAtPlace(int32_t place)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.kind == kStandKind && entry.layer && entry.layer->stand_position == place) return &entry;
  return nullptr;
}

float LayerScale() { return float(main_window::game_area.scale); }

// The figure walks to its new place while it grows or shrinks to the
// place's scale; a fade it was in keeps its alpha.
CLayer* MoveFigure(SceneObjectEntry& entry, int32_t place, float fade, int32_t ease)
{
  CLayer& layer = *entry.layer;
  // Points into the layer's own action list, so its value is copied into the new queue before the
  // merge can change that list. With several fades queued the last one wins.
  const SceneAction* last_fade = nullptr;
  if (!layer.actions.empty()) RunLayerActions(layer, -1.0);
  for (const SceneAction& action : layer.actions)
    if (action.type == ActionFade) last_fade = &action;
  const StandPlace& to = kPlaces[place];
  float x = 0, y = 0;
  StandPlacePoint(place, x, y);
  SceneActionQueue queue{MakeAction(ActionMoveTo, x, y, -fade, ease),
                         MakeAction(ActionScale, to.scale, to.scale, fade, ease)};
  // The fade keeps its target alpha but gets a new length: 0.3 s for a move over 1 s, 0.1 s for a
  // move over 0.1 s.
  if (last_fade) queue.push_back(MakeIntAction(ActionFade, int32_t(last_fade->value1), std::min(fade, kDefaultFade)));
  MergeLayerActions(layer, queue, 0);
  layer.base_scale = LayerScale();
  layer.stand_position = place;
  entry.priority = to.priority;
  return &layer;
}

// A picture with no file under its plain name gets a suffix for the half of the area that x falls
// in. With a width of 1280, x 320 gives "l" and x 640 already gives "r".
std::u16string StandPicturePath(const std::u16string& name, float x)
{
  const std::u16string picture = u"stand\\" + name;
  const std::u16string path = make_resource_path(resource_path_kinds, kPicturePathKind, picture.c_str());
  if (file_exists(path.c_str())) return picture;
  const RECT& r = main_window::game_area.rect;
  return picture + (x >= float(r.right - r.left) / 2 ? u"r" : u"l");
}

}  // namespace

// The key's character decides, and a name that ends early differs there. At place 1, key "ab02"
// against "ab01" parts at '2', which is no letter, so it is a Variant; "ab1x" against "ab1y" parts
// right after a digit, also a Variant; "abc" against "abd" is None.
StandKeyMatch MatchStandKey(const std::u16string& key, const std::u16string& name, int32_t place)
{
  for (size_t i = 0; i < key.size(); ++i) {
    if (i < name.size() && key[i] == name[i]) continue;
    const bool variant = place == 1 && (!IsLetter(key[i]) || (i > 0 && IsDigit(key[i - 1])));
    return variant ? StandKeyMatch::Variant : StandKeyMatch::None;
  }
  return StandKeyMatch::Full;
}

double StandFadeTime(double time)
{
  double fade = 0;
  if (GetSystemFlag(AdvEffectEnable) && !Replaying()) fade = time >= 0 ? time : kDefaultFade;
  if (GetSystemFlag(MsgSkipFlag)) fade = 0;
  return fade;
}

const StandPlace& StandPlaceAt(int32_t index) { return kPlaces[index]; }

// In an area of 1280 by 720 at the origin, place 4 lies at x 320, y 324. The place is not checked,
// so callers must pass 0 to 10.
void StandPlacePoint(int32_t place, float& x, float& y)
{
  const StandPlace& at = kPlaces[place];
  const RECT& r = main_window::game_area.rect;
  x = float(r.left) + float(r.right - r.left) * at.x;
  y = float(r.top) + float(r.bottom - r.top) * at.y;
}

StandFound FindStandingByKey(const std::u16string& key, int32_t place, bool (*is_kind)(const SceneObjectEntry&))
{
  // An empty key would be a Full match for whatever name came first.
  if (key.empty()) return {};
  for (SceneObjectEntry& entry : SceneObjects()) {
    if (!is_kind(entry) || !IsStandName(entry.name)) continue;
    const StandKeyMatch match = MatchStandKey(key, entry.name, place);
    if (match != StandKeyMatch::None) return {&entry, match};
  }
  return {};
}

SceneActionQueue RetireStandingFigure(SceneObjectEntry* old, bool incoming, float fade,
                                      const std::function<void(SceneActionQueue&)>& fade_out)
{
  SceneActionQueue fade_in;
  if (old) {
    // A copy, because ClearSceneObjects is given the name of the very entry it is to erase.
    const std::u16string old_name = old->name;
    if (incoming) {
      CrossFadeScene(fade);
      ClearSceneObjects(old_name.c_str());
    } else if (fade > 0) {
      SceneActionQueue out{MakeIntAction(ActionFade, 0, fade), MakeAction(ActionEnd, 0, 0, 0, 0)};
      fade_out(out);
    } else {
      ClearSceneObjects(old_name.c_str());
    }
  } else if (incoming && fade > 0) {
    // With no old figure to cross-fade from, the newcomer is set to alpha 0 at once and then
    // raised to 255 over the fade.
    fade_in = {MakeIntAction(ActionFade, 0, 0), MakeIntAction(ActionFade, 255, fade)};
  }
  return fade_in;
}

CLayer* ShowStandingPicture(const std::u16string& name, int32_t place, float fade, int32_t ease,
                            const std::u16string* key_given)
{
  if (place < 0 || place >= kStandPlaceCount) return nullptr;
  if (!GetSystemFlag(AdvEffectEnable)) fade = 0;
  const std::u16string key = key_given ? *key_given : name;

  SceneObjectEntry* old = nullptr;
  const StandFound found = FindStandingByKey(key, place, IsPicture);
  if (found.match == StandKeyMatch::Full) {
    if (place != 1 && place != found.entry->layer->stand_position) return MoveFigure(*found.entry, place, fade, ease);
    return found.entry->layer;
  }
  if (found.match == StandKeyMatch::Variant) {
    old = found.entry;
  } else {
    // After this, place 1 can only mean that a variant was found.
    if (place == 1) place = 3;
    old = FindAtPlace(place);
  }

  float x = 0, y = 0, scale;
  int32_t priority;
  if (!old || place != 1) {
    const StandPlace& at = kPlaces[place];
    StandPlacePoint(place, x, y);
    scale = at.scale * LayerScale();
    priority = at.priority;
  } else {
    // A variant takes over the old layer's present position, scale, place and priority, copied now
    // because RetireStandingFigure may erase the entry.
    x = old->layer->position[0], y = old->layer->position[1];
    scale = old->layer->scale[0];
    place = old->layer->stand_position;
    priority = old->priority;
  }

  SceneActionQueue fade_in = RetireStandingFigure(
      old, !name.empty(), fade, [&](SceneActionQueue& fade_out) { MergeLayerActions(*old->layer, fade_out, 0); });
  if (name.empty()) return nullptr;

  const std::u16string picture = StandPicturePath(name, x);
  if (FAILED(CreatePictureLayer(picture.c_str(), priority, 1.0f, 1.0f, true, kStandKind, key.c_str()))) return nullptr;
  // Relies on CreatePictureLayer having put its new entry at the end of the list.
  CLayer* layer = SceneObjects().back().layer;
  layer->position[0] = layer->base_position[0] = x;
  layer->position[1] = layer->base_position[1] = y;
  layer->position[2] = 0;
  layer->scale[0] = layer->scale[1] = scale;
  layer->stand_position = place;
  layer->base_scale = LayerScale();
  layer->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  if (!fade_in.empty()) MergeLayerActions(*layer, fade_in, 0);
  return layer;
}

void StandCommand(const std::u16string& name, int32_t place, double time, int32_t ease)
{
  const double fade = StandFadeTime(time);
  if (!name.empty() || place != 1) {
    ShowStandingPicture(name, place, float(fade), ease, &name);
    SceneState().current_layer = name;
    return;
  }
  CrossFadeScene(float(fade));
  // The objects are released while their entries can still be reached; only then are the entries
  // erased.
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.kind == kStandKind) ReleaseEntryObjects(entry);
  SceneObjects().remove_if([](const SceneObjectEntry& entry) { return entry.kind == kStandKind; });
}
