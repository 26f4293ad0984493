/*
 * Holds the single pending text request in a function-local static, empty at first.
 */
#include "script/text_input.h"

std::shared_ptr<INPUTTEXTINFO>& PendingTextInput()
{
  static std::shared_ptr<INPUTTEXTINFO> pending;
  return pending;
}
