#pragma once

// Provides the item name functions (_DAT_GetSelectItemShortName,
// _DAT_GetSelectItemLongName, _DAT_GetEquipName) to the script binding
// package.
void ProvideItemNameScriptFunctions();
