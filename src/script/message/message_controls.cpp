/*
 * Gives out the two environment slots and the two controls built on them. Each control is a
 * function-local static, built on the first call of its accessor, which first calls the slot
 * accessor for the constructor argument.
 */
#include "script/message/message_controls.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/message_buttons.h"

service_slot<ButtonEnvironment>& button_environment()
{
  return null_object_slot<ButtonEnvironment, NullButtonEnvironment>();
}
// Receives the accessor itself, not the slot it returns.
const slot_listing listed_button_environment{button_environment};

service_slot<BacklogViewEnvironment>& backlog_view_environment()
{
  return null_object_slot<BacklogViewEnvironment, NullBacklogViewEnvironment>();
}
const slot_listing listed_backlog_view_environment{backlog_view_environment};

MessageButtons& GetMessageButtons()
{
  static MessageButtons buttons(button_environment());
  return buttons;
}

BacklogView& GetBacklogView()
{
  static BacklogView view(GetMessageBacklog(), backlog_view_environment());
  return view;
}
