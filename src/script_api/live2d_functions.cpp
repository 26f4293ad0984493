/*
 * Drives the Live2D models from scripts. Commands for one model turn the layer argument into a
 * layer with LayerOrCurrent, find the model there with FindModel and change it directly; when no
 * model is found they do nothing. The remaining commands convert their arguments and pass them on
 * to the scene's model functions. Playing a motion or setting an expression also marks it in the
 * gallery.
 */
#include "script_api/live2d_functions.h"

#include <tolua++.h>

#include "platform/code_page.h"
#include "script/live2d/lapp_allocator.h"
#include "script/scene/model_interactions.h"
#include "script/scene/picture_commands.h"
#include "script/scene/scene_models.h"
#include "script/scene/standing_models.h"
#include "script/script_services.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// Converts to the thread's ANSI code page, as the model calls take narrow names while the gallery
// takes wide ones. A character that the code page lacks can't survive the conversion.
std::string Narrow(const std::u16string& text)
{
  return TRANS_CODE::wide_to_multibyte_work(CP_THREAD_ACP, text.c_str(), int(text.size())).text;
}

// The gallery counts "MODEL_NAME" as seen.
void MarkSeen(const CL2DModel& model, const std::u16string& what)
{
  const std::u16string name = model.name + u"_" + what;
  scenario_gallery()->mark_seen(name.c_str());
}

int LayerBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_layer", {String, String, Number});
  SetModelLayer(ArgWide(L, 1), ArgWide(L, 2), ArgInteger(L, 3));
  return 0;
}

// The layer is the second argument and the motion group the first. The model is looked up before
// the gallery is touched, so a motion asked of a missing model isn't counted as seen.
int MotionBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_motion", {String, String, Number});
  CL2DModel* model = FindModel(LayerOrCurrent(ArgWide(L, 2)));
  if (!model) return 0;
  const std::u16string group = ArgWide(L, 1);
  MarkSeen(*model, group);
  model->PlayMotionGroup(Narrow(group), ArgInteger(L, 3));
  model->drawn = false;
  return 0;
}

// A missing model gives an empty memo, not nil, so the script can use the result as a string
// without a test.
int MotionMemoBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_motion_memo", {String, String});
  const CL2DModel* model = FindModel(LayerOrCurrent(ArgWide(L, 2)));
  const std::string group = ArgString(L, 1);
  const std::string memo = model ? model->GetMotionMemo(group.c_str()) : std::string();
  tolua_pushstring(L, memo.c_str());
  return 1;
}

// Follows the same steps as MotionBinding, with the expression name in place of the motion group.
int ExpressBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_express", {String, String});
  CL2DModel* model = FindModel(LayerOrCurrent(ArgWide(L, 2)));
  if (!model) return 0;
  const std::u16string expression = ArgWide(L, 1);
  MarkSeen(*model, expression);
  model->SetPartExpression(Narrow(expression));
  model->drawn = false;
  return 0;
}

// A layer that starts with '*' sets the speed of the shared update clock and leaves the models'
// own speeds alone: _l2d_speed(0.5, "*") sets clock->speed to 0.5. If there is no clock, nothing
// happens, and the call doesn't fall back to a model. Any other layer, the empty one included,
// goes through LayerOrCurrent.
int SpeedBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_speed", {Number, String});
  const std::u16string layer = ArgWide(L, 2);
  if (!layer.empty() && layer[0] == u'*') {
    if (Live2DClock* clock = Live2DUpdateClock()) clock->speed = ArgNumber(L, 1);
  } else if (CL2DModel* model = FindModel(LayerOrCurrent(layer))) {
    model->speed = ArgNumber(L, 1);
  }
  return 0;
}

int LipSyncBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_lipsync", {Boolean, String});
  if (CL2DModel* model = FindModel(LayerOrCurrent(ArgWide(L, 2)))) model->voice_lip_sync = ArgBoolean(L, 1) ? 1 : 0;
  return 0;
}

int StandBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_stand", {String, Number, Number, Number});
  StandModelCommand(ArgWide(L, 1), ArgInteger(L, 2), ArgNumber(L, 3), ArgInteger(L, 4));
  return 0;
}

int EyesBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_eyes", {Boolean, String});
  AddModelGaze(ArgWide(L, 2));
  return 0;
}

int TouchBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_touch", {String, String, String, String});
  AddModelTouchArea(ArgString(L, 1), ArgString(L, 2), ArgString(L, 3), ArgWide(L, 4));
  return 0;
}

// The fourth script argument becomes the first one of AddModelIdle, so take care when changing
// either order.
int FreeBinding(lua_State* L)
{
  CheckArguments(L, "_l2d_free", {Number, String, String, String});
  AddModelIdle(ArgWide(L, 4), ArgNumber(L, 1), Narrow(ArgWide(L, 2)), ArgString(L, 3));
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"_l2d_layer", LayerBinding},     {"_l2d_motion", MotionBinding}, {"_l2d_motion_memo", MotionMemoBinding},
    {"_l2d_express", ExpressBinding}, {"_l2d_speed", SpeedBinding},   {"_l2d_lipsync", LipSyncBinding},
    {"_l2d_stand", StandBinding},     {"_l2d_eyes", EyesBinding},     {"_l2d_touch", TouchBinding},
    {"_l2d_free", FreeBinding},
};

}  // namespace

std::span<const ScriptApiFunction> Live2DFunctions() { return kFunctions; }
