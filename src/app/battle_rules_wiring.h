#pragma once
// The battle's rules as the game runs them: the unit classes, the turn
// procedures, the skill engine's services, the AI's choice and the running
// battle's rule hooks. The game installs them with everything else; the
// rules bench installs the same, so that what it prints is what the game
// does.
void InstallBattleRules();
