#pragma once
// The scenario's sound effects by role: "se001" decide or open, "se002"
// cancel or close, "se003" refused, "se004" cursor moved; played once at the
// sound-effect volume.

void PlayScenarioSound(const char16_t* name);
