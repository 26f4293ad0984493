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
