#pragma once
// The scenario's one button bar and one backlog view, and the environments
// they reach the game through (filled by InstallBacklogAndButtons).
struct ButtonEnvironment;
struct BacklogViewEnvironment;
class MessageButtons;
class BacklogView;

ButtonEnvironment& MessageButtonEnvironment();
BacklogViewEnvironment& BacklogViewEnvironmentInstance();
MessageButtons& GetMessageButtons();
BacklogView& GetBacklogView();
