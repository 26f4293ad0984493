#pragma once
// The effect-test family of script functions (EFFTEST_Create ...
// _EFFTEST_AddObject) and the one effect-test process they work on.

namespace ferrow {
class CGameProc;
}

// The current effect-test process, null when there is none; its destructor
// clears it.
ferrow::CGameProc*& effect_test_holder();

void ProvideEffectTestScriptFunctions();
