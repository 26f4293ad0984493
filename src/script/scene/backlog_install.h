#pragma once
// The backlog, the read marks, auto and skip, the message window buttons
// and the backlog view joined to the scenario, its voices and its flags:
// the scenario's backlog and reading-mode services and the environments of
// the button bar and the backlog view, which the game installs.

class ButtonEnvironment;
class BacklogViewEnvironment;
class backlog_service;
class reading_mode_service;

backlog_service& ScenarioBacklog();
reading_mode_service& ScenarioReadingModes();
ButtonEnvironment& ScenarioButtonEnvironment();
BacklogViewEnvironment& ScenarioBacklogViewEnvironment();
// Before the device and the sprites go: the view, its fonts and the
// buttons' sprites dropped.
void ReleaseBacklogAndButtons();
