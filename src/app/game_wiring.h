#pragma once
// Connects the back ends, the scenario and the modes to the shell: the
// services it runs the game with and every script function. The program
// calls it once before RunGame; so does the play-through test.
void InstallGame();
