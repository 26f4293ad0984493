#pragma once
// The backlog, the read marks, auto and skip, the message window buttons
// and the backlog view joined to the scenario, its voices and its flags:
// installs the scenario's backlog and reading-mode services. The game
// installs the environments of the button bar and the backlog view.

class ButtonEnvironment;
class BacklogViewEnvironment;

void InstallBacklogAndButtons();
ButtonEnvironment& ScenarioButtonEnvironment();
BacklogViewEnvironment& ScenarioBacklogViewEnvironment();
// Before the device and the sprites go: the view, its fonts and the
// buttons' sprites dropped.
void ReleaseBacklogAndButtons();
