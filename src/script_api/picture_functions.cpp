/*
 * Carries out the picture commands of scripts by converting their arguments and calling the scene
 * code. Several commands work on the shared SceneState(): the background colour, the curtain and
 * current_layer, the name of the layer used last. _block_thumbnail, _rename and _priority move
 * current_layer to the entry they found, and some commands pass their name through LayerOrCurrent
 * before the lookup. Where a binding looks up a layer itself, an unknown name is skipped without
 * an error.
 */
#include "script_api/picture_functions.h"

#include <tolua++.h>

#include "script/message/mode_indicator_sprite.h"
#include "script/scene/anime_patterns.h"
#include "script/scene/picture_commands.h"
#include "script/scene/picture_pages.h"
#include "script/scene/save_points.h"
#include "script/scene/scene_effects.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/scene/scene_transition.h"
#include "script/scene/stand_touches.h"
#include "script/scene/standing_pictures.h"
#include "script/system_flags.h"
#include "script_api/api_args.h"
#include "shell/main_window.h"

namespace {

using enum ArgKind;

// In seconds or not, this is simply the value _curtain uses in place of a negative time.
constexpr double kDefaultCurtainTime = 0.5;

int SetBackgroundColorBinding(lua_State* L)
{
  CheckArguments(L, "_setbgcolor", {Number, Number, Number});
  // Each part keeps its low 8 bits, so 256 becomes 0 and cannot carry into the next part of the
  // sum below.
  const uint32_t red = uint32_t(ArgInteger(L, 1)) & 255, green = uint32_t(ArgInteger(L, 2)) & 255,
                 blue = uint32_t(ArgInteger(L, 3)) & 255;
  // The top byte is fixed at 255. The parts do not overlap, so adding them works like joining
  // bits: 255, 128, 0 give 0xFFFF8000.
  SceneState().background_color = 0xFF000000u + (red << 16) + (green << 8) + blue;
  return 0;
}

int EffectBinding(lua_State* L)
{
  CheckArguments(L, "_effect", {Number, Number, Number, Number, Number, Number, Number, String, Number, Number});
  AddEffect(ArgInteger(L, 1), ArgNumber(L, 2), ArgNumber(L, 3), ArgInteger(L, 4), ArgInteger(L, 5), ArgInteger(L, 6),
            ArgInteger(L, 7), ArgWide(L, 8), ArgNumber(L, 9), ArgInteger(L, 10));
  return 0;
}

int LayerBinding(lua_State* L)
{
  CheckArguments(L, "_layer", {String, String, Number, Number, Number, Number, Number, Number, Number});
  // Arguments 3 to 6 are narrowed to a byte and wrap instead of being clamped: 300 becomes 44.
  SetLayerPicture(ArgWide(L, 1), ArgWide(L, 2), uint8_t(ArgInteger(L, 3)), uint8_t(ArgInteger(L, 4)),
                  uint8_t(ArgInteger(L, 5)), uint8_t(ArgInteger(L, 6)), ArgInteger(L, 7), ArgNumber(L, 8),
                  ArgNumber(L, 9));
  return 0;
}

int SpriteBinding(lua_State* L)
{
  CheckArguments(L, "_sprite", {String, String, Number, Number, String, Boolean});
  CreateSpriteLayer(ArgWide(L, 1), ArgWide(L, 2), ArgNumber(L, 3), ArgNumber(L, 4), ArgString(L, 5), ArgBoolean(L, 6));
  return 0;
}

int PatchBinding(lua_State* L)
{
  CheckArguments(L, "_patch", {String, String, Number, Number});
  PatchLayer(ArgWide(L, 1), ArgWide(L, 2), ArgInteger(L, 3), ArgInteger(L, 4));
  return 0;
}

int PreloadAnimePageBinding(lua_State* L)
{
  CheckArguments(L, "_preload_animepage", {String, String, Number, Number});
  tolua_pushnumber(L, PreloadAnimePage(ArgWide(L, 1), ArgWide(L, 2), ArgInteger(L, 3), ArgInteger(L, 4)));
  return 1;
}

int ApplyAnimePageBinding(lua_State* L)
{
  CheckArguments(L, "_apply_animepage", {Number, String});
  // FindLayer may return null, and then the page is not applied and the script is not told.
  if (CLayer* layer = FindLayer(LayerOrCurrent(ArgWide(L, 2)))) ApplyAnimePage(*layer, ArgInteger(L, 1));
  return 0;
}

int SetAnimeBinding(lua_State* L)
{
  CheckArguments(L, "_setanime", {String, String, String});
  // The order changes on the way: the script's third argument goes first, and it is wide text
  // while the other two are byte strings.
  SetAnimationText(ArgWide(L, 3), ArgString(L, 1), ArgString(L, 2));
  return 0;
}

int PlayAnimeBinding(lua_State* L)
{
  CheckArguments(L, "_playanime", {String, String});
  if (CLayer* layer = FindLayer(LayerOrCurrent(ArgWide(L, 2)))) PlayAnimation(*layer, ArgString(L, 1));
  return 0;
}

int TransitionBinding(lua_State* L)
{
  CheckArguments(L, "_trans", {String, String, Number});
  SetTransition(ArgWide(L, 1), ArgWide(L, 2), float(ArgNumber(L, 3)));
  return 0;
}

int CaptureBinding(lua_State* L)
{
  CheckArguments(L, "_capture", {String, String, Number, Number, Number});
  CaptureCommand(ArgWide(L, 1), ArgWide(L, 2), ArgInteger(L, 3), ArgNumber(L, 4), ArgNumber(L, 5));
  return 0;
}

int BlockThumbnailBinding(lua_State* L)
{
  CheckArguments(L, "_block_thumbnail", {String, Boolean});
  if (SceneObjectEntry* entry = FindSceneEntry(LayerOrCurrent(ArgWide(L, 1)))) {
    entry->no_thumbnail = ArgBoolean(L, 2) ? 0 : 1;
    // Takes the name from the entry, since the script's argument may have been replaced by
    // LayerOrCurrent.
    SceneState().current_layer = entry->name;
  }
  return 0;
}

int RenameBinding(lua_State* L)
{
  CheckArguments(L, "_rename", {String, String});
  // The old name is looked up as given, without LayerOrCurrent.
  if (SceneObjectEntry* entry = FindSceneEntry(ArgWide(L, 1))) {
    entry->name = ArgWide(L, 2);
    // current_layer holds a name and not a pointer, so it must follow the rename; the old name
    // would no longer lead to this entry.
    SceneState().current_layer = entry->name;
  }
  return 0;
}

int StandBinding(lua_State* L)
{
  CheckArguments(L, "_stand", {String, Number, Number, Number});
  StandCommand(ArgWide(L, 1), ArgInteger(L, 2), ArgNumber(L, 3), ArgInteger(L, 4));
  return 0;
}

int StandTouchBinding(lua_State* L)
{
  CheckArguments(L, "_stand_touch", {String, String, Number, Number, Number, Number});
  AddStandTouchArea(ArgWide(L, 1), ArgString(L, 2), float(ArgNumber(L, 3)), float(ArgNumber(L, 4)),
                    float(ArgNumber(L, 5)), float(ArgNumber(L, 6)));
  return 0;
}

int StandFreeBinding(lua_State* L)
{
  CheckArguments(L, "_stand_free", {String, String, Number});
  AddStandIdleCall(ArgWide(L, 1), ArgString(L, 2), ArgNumber(L, 3));
  return 0;
}

// A snapshot for the save comes first, of the scene before it goes.
int ClearBinding(lua_State* L)
{
  CheckArguments(L, "_clear", {String});
  SavePointState& points = SavePoints();
  // The request is left out just when DisableSavePoint is set and the previous mark did not allow
  // saving either. If the previous mark allowed it, the snapshot is requested even with the flag
  // set.
  if (points.allowed_at_previous_mark || !GetSystemFlag(DisableSavePoint)) points.snapshot_requested = 1;
  const std::u16string name = ArgWide(L, 1);
  // An empty name clears with a null pointer and also turns the background opaque black. A named
  // clear leaves the background colour alone.
  if (name.empty()) {
    SceneState().background_color = 0xFF000000;
    ClearSceneObjects(nullptr);
  } else {
    ClearSceneObjects(name.c_str());
  }
  return 0;
}

int PriorityBinding(lua_State* L)
{
  CheckArguments(L, "_priority", {String, Number});
  const std::u16string name = ArgWide(L, 1);
  SceneObjectEntry* entry = FindSceneEntry(name);
  // For an unknown name current_layer stays as it was, too.
  if (!entry) return 0;
  const int32_t priority = ArgInteger(L, 2);
  // A negative priority keeps the old one, so _priority with -1 just makes the layer current.
  if (priority >= 0) entry->priority = priority;
  SceneState().current_layer = name;
  return 0;
}

int CurtainBinding(lua_State* L)
{
  CheckArguments(L, "_curtain", {Boolean, Number});
  const RECT& r = main_window::game_area.rect;
  // The curtain is set only when the game area starts right of or below the origin, which means
  // there is a margin at the left or top. With left and top at 0 both arguments have no effect.
  if (r.left > 0 || r.top > 0) {
    const double time = ArgNumber(L, 2);
    SceneState().curtain_closing = ArgBoolean(L, 1) ? 1 : 0;
    // A time of 0 is kept as 0; just a negative one takes the default.
    SceneState().curtain_progress = time < 0 ? kDefaultCurtainTime : time;
  }
  // From here on the steps run with or without a curtain: the mode indicator is hidden, and
  // message skipping ends unless MsgSkipLowCancel is set.
  ShowModeIndicator(false);
  if (!GetSystemFlag(MsgSkipLowCancel)) {
    StoreSystemFlagValue(MsgSkipMode, 0);
    StoreSystemFlagValue(MsgSkipFlag, 0);
  }
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_setbgcolor", SetBackgroundColorBinding},
    {"_effect", EffectBinding},
    {"_layer", LayerBinding},
    {"_sprite", SpriteBinding},
    {"_rename", RenameBinding},
    {"_stand", StandBinding},
    {"_clear", ClearBinding},
    {"_priority", PriorityBinding},
    {"_curtain", CurtainBinding},
    {"_stand_touch", StandTouchBinding},
    {"_patch", PatchBinding},
    {"_capture", CaptureBinding},
    {"_trans", TransitionBinding},
    {"_block_thumbnail", BlockThumbnailBinding},
    {"_preload_animepage", PreloadAnimePageBinding},
    {"_apply_animepage", ApplyAnimePageBinding},
    {"_setanime", SetAnimeBinding},
    {"_playanime", PlayAnimeBinding},
    {"_stand_free", StandFreeBinding},
};

}  // namespace

std::span<const ScriptApiFunction> PictureFunctions() { return kFunctions; }
