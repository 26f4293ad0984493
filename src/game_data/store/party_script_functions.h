#pragma once

// Provides the party and player functions (who is in the party and who
// controls it, the controlled player's level and experience), the battle
// notices, the shortcut registration and the save-import and demo
// functions that answer fixed values to the script binding package.
void ProvidePartyScriptFunctions();
