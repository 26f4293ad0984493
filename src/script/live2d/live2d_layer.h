#pragma once
// The characters' layer as the program runs it: made at start-up with its
// device callback, restarted with the scenario, undone at exit.

// Start-up: the clock, the allocator, the view, the manager and the quad,
// with the device callback; the layer is then running. Exit undoes it.
void StartLive2D();
void StopLive2D();
bool Live2DRunning();
// The scenario's restart: device objects and models go, the update clock
// returns to normal speed; the quad and effect are made again before the
// next offscreen present.
void RestartLive2D();
// Before (phase 0) and after (phase 1) a device reset.
void Live2DDeviceCallback(int phase, int ok, void* arg);
