// The battle's script functions answered by the battle system's own state,
// the game data or a fixed answer; each has its answer without a battle.
#pragma once

void ProvideBattleScriptFunctions();
// The functions that fill a floor and give rewards, with the camp global
// `BTL_AddInitialStopSp`; part of the battle's family.
void ProvidePopulationScriptFunctions();
