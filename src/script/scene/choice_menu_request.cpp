/*
 * Holds one request, shared by every caller, for the program's lifetime.
 */
#include "script/scene/choice_menu_request.h"

ChoiceMenuRequest& GetChoiceMenuRequest()
{
  static ChoiceMenuRequest request;
  return request;
}
