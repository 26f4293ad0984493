#pragma once

// Provide the item functions (selection, reading and changing the selected
// item, the lists, moving, equipping and erasing) to the script binding
// package.
void ProvideItemSelectionScriptFunctions();
void ProvideItemListScriptFunctions();
