#pragma once

// Provides the party and player functions (who is in the party, the
// controlled player's level and experience) and the save-import and demo
// functions that answer fixed values to the script binding package.
void ProvidePartyScriptFunctions();
