// The battle's script function that gives the display text of a key
// binding or of a guide row.
#pragma once

void ProvideKeyTextScriptFunctions();
