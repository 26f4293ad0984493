#pragma once
// The scenario's one button bar and one backlog view, and the environments
// they reach the game through (the game installs the scenario's).
#include "foundation/service_slot.h"

class ButtonEnvironment;
class BacklogViewEnvironment;
class MessageButtons;
class BacklogView;

service_slot<ButtonEnvironment>& button_environment();
service_slot<BacklogViewEnvironment>& backlog_view_environment();
MessageButtons& GetMessageButtons();
BacklogView& GetBacklogView();
