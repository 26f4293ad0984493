#include "script/scene/scenario_scene.h"

#include "backends/d3d_app.h"
#include "script/message/message_window_install.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/sound_commands.h"
#include "script/system_flags.h"

void InstallScenarioScene()
{
  SoundCommandHooksInstance().clear_scene_objects = ClearSceneObjects;
  SystemFlagHooksInstance().start_realtime_scene = StartRealtimeScene;
  InstallMessageWindow();
}

void StartScenarioScene()
{
  if (g_d3d_app) D3DApplication::AddDeviceCallback(RestoreSourceTextures, nullptr);
}

void ReleaseScenarioScene()
{
  ClearSceneObjects(nullptr);
  ReleaseMessageWindows();
  if (g_d3d_app) D3DApplication::RemoveDeviceCallback(RestoreSourceTextures, nullptr);
}
