#pragma once
// The scenario scene's place in the program: the operations it lends the
// sound and system-flag commands, and its device-restore callback.

// Fills the commands' scene operations; once, before the first script.
void InstallScenarioScene();
// With the device made: its textures come back after each device reset.
void StartScenarioScene();
// Empties the scene, closes the links and every pop-up still open and
// leaves the device; before the device goes.
void ReleaseScenarioScene();
