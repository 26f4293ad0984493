#pragma once
// The package's global names in registration order.

#include <span>

std::span<const char* const> ScenarioAndSystemNames();  // GetVar ... GetTimer
std::span<const char* const> TitleAndSceneNames();      // _LoadUserIcon ... _GetQuennet
std::span<const char* const> EffectTestNames();         // EFFTEST_SetEnable ... _EFFTEST_AddObject
std::span<const char* const> GameDataNames();           // BTL_SalvageImported ... RequestGameServer
std::span<const char* const> CampGlobalNames();         // BTL_GetZakoLevel ... BTL_TryAddValetYourikiRank
