#pragma once
// The scenario scene's place in the program: the operations it lends the
// sound and system-flag commands, and its device-restore callback.
class scene_service;

// The commands' scene operations: the scenario's scene service, which the
// game installs.
scene_service& ScenarioSceneParts();
// With the device made: its textures come back after each device reset.
void StartScenarioScene();
// Empties the scene, closes the links and every pop-up still open and
// leaves the device; before the device goes.
void ReleaseScenarioScene();
