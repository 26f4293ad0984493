#pragma once
// The backlog, the read marks, auto and skip, the message window buttons
// and the backlog view joined to the scenario, its voices and its flags:
// installs the scenario's backlog and reading-mode services.

void InstallBacklogAndButtons();
// Before the device and the sprites go: the view, its fonts and the
// buttons' sprites dropped.
void ReleaseBacklogAndButtons();
