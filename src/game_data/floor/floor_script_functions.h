#pragma once

// Provides the dungeon scripts' floor functions (choosing and loading
// floors, asking the floor table and the loaded floor) to the script
// binding package.
void ProvideFloorScriptFunctions();
