#pragma once
// The frame work of the scenario process: input, waits, the script step
// and the scene step; the draw; the window-message hook.
#include <cstdint>

// One frame: at most one script step, none while something is waited for;
// the scene advances every frame.
void UpdateScenario(double step);
void DrawScenario();
// 0 when the message is consumed, 1 when it passes on.
int32_t OnScenarioMessage(uint32_t message, uintptr_t wparam, intptr_t lparam);

// The first active process below the scenario that is neither the scenario
// nor the system menu keeps running under it: it is updated by the step.
void UpdateProcessBelow(double step);
// The device's transforms back at the application's stored matrices.
void RestoreTransforms();
