#pragma once
// The battle's rules as the game runs them: the unit classes, the turn
// procedures, the skill engine's services, the AI's choice and the running
// battle's rule hooks, installed together by the game's wiring.
void InstallBattleRules();
