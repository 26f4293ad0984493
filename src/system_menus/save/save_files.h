#pragma once
// Connects the save files to the rest of the program: the scripts' slot
// commands and the memory variables of the variable store. Run before the
// script engine starts.
void InstallSaveFiles();

// At start-up, before the first script runs: removes the temporary files
// of writes cut short, puts back a consumed interrupt save and sets aside
// backups left by an interrupted slot operation.
void RecoverSaveFiles();
