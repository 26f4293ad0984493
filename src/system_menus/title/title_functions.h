#pragma once
// The title script's globals (InitTitle, the loaders, the items, pages,
// seen flags and recollections) and the scenario's "seen" reports. Run
// before the script engine starts.
void InstallTitleFunctions();
