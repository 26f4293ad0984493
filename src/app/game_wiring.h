#pragma once
// Connects the back ends, the scenario and the modes to the shell: the
// services it runs the game with and every script function. The program
// calls it once before RunGame, with its arguments; so does the
// play-through test, without.
#include <string>
#include <vector>

void InstallGame(const std::vector<std::u16string>& arguments = {});
