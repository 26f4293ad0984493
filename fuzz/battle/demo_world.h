// The battle world of the battle's fuzz targets: the demo's tables compiled
// into the program's data folder as the data build compiles them, and the
// unit classes and the rules the game installs.
#pragma once

// Once per process; later calls do nothing.
void install_demo_battle_world();
