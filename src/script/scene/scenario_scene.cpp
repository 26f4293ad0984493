/*
 * Connects the scenario's scene to the program: a service object through which other parts reach
 * the scene, and the start and release that tie it to the device. The service only forwards to
 * free functions and keeps no state. A full clear in the reset code comes back through it to
 * restart the models. Start and release form a pair, and release has to run while the device still
 * exists.
 */
#include "script/scene/scenario_scene.h"

#include "backends/d3d_app.h"
#include "menu_toolkit/popup_menu.h"
#include "script/live2d/live2d_layer.h"
#include "script/message/message_window_install.h"
#include "script/scene/links.h"
#include "script/scene/model_interactions.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scene/scenario_reset.h"
#include "script/scene/scene_actions.h"
#include "script/scene/select_menu.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/script_services.h"
#include "script/value_viewer.h"

namespace {

// The characters go with the scene: their device objects and models, and
// the reactions registered for them.
void RestartScenarioModels()
{
  RestartLive2D();
  ModelInteractions().clear();
}

class game_scene : public scene_service {
 public:
  bool choice_blocking() override { return ChoiceBlocking(); }
  void reset_for_mode_change(bool full) override { ClearScenarioScene(full); }
  void restart_models() override { RestartScenarioModels(); }
  void clear_scene_objects(const char16_t* name) override { ClearSceneObjects(name); }
  void refresh_variable_viewer() override { RefreshValueViewer(); }
  void start_realtime_scene(double now) override { StartRealtimeScene(now); }
  void update_snapshot() override { UpdateSnapshotState(); }
  void take_snapshot() override { TakeSnapshot(); }
};

}  // namespace

scene_service& ScenarioSceneParts()
{
  static game_scene scene;
  return scene;
}

void StartScenarioScene()
{
  // Without the Direct3D application neither the callback nor Live2D starts.
  if (g_d3d_app) D3DApplication::AddDeviceCallback(RestoreSourceTextures, nullptr);
  if (g_d3d_app) StartLive2D();
}

void ReleaseScenarioScene()
{
  ClearLinks();
  // The select menu goes first, then whatever pop-ups are still listed, newest first.
  DiscardSelectMenu();
  while (!CMenu::List().empty()) delete CMenu::List().back();
  ClearSceneObjects(nullptr);
  // The reactions registered for the models go before Live2D itself stops.
  ModelInteractions().clear();
  StopLive2D();
  ReleaseMessageWindows();
  // The function and the null argument match those given at the start, which identifies the same
  // registration.
  if (g_d3d_app) D3DApplication::RemoveDeviceCallback(RestoreSourceTextures, nullptr);
}
