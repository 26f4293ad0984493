#pragma once
// The English text of a result code, as the system words it, without line
// breaks; empty when the system has no text for it.
#include <string>

#include "platform/win_types.h"

std::string system_message_text(HRESULT code);
