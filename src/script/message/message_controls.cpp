#include "script/message/message_controls.h"

#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/message_buttons.h"

ButtonEnvironment& MessageButtonEnvironment()
{
  static ButtonEnvironment environment;
  return environment;
}

BacklogViewEnvironment& BacklogViewEnvironmentInstance()
{
  static BacklogViewEnvironment environment;
  return environment;
}

MessageButtons& GetMessageButtons()
{
  static MessageButtons buttons(MessageButtonEnvironment());
  return buttons;
}

BacklogView& GetBacklogView()
{
  static BacklogView view(GetMessageBacklog(), BacklogViewEnvironmentInstance());
  return view;
}
