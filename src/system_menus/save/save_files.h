#pragma once
// Provides the scripts' slot commands of the save files. Run before the
// script engine starts.
void InstallSaveFiles();

// At start-up, before the first script runs: removes the temporary files
// of writes cut short, puts back a consumed interrupt save and sets aside
// backups left by an interrupted slot operation.
void RecoverSaveFiles();
