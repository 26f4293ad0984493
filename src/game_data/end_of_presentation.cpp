/*
 * Writes both arguments to script variables, the result as 1 or 0.
 */
#include "game_data/end_of_presentation.h"

#include "script/script_variables.h"

void battle_end_of_presentation(std::int32_t param, bool result)
{
  SetScriptVariable("BtlParam", param);
  SetScriptVariable("BtlResult", result ? 1 : 0);
}
