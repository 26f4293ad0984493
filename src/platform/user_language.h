#pragma once
// The user's default language as a Windows language id, taken from the
// locale environment (LC_ALL, LC_MESSAGES, LANG); 0 when it names none.
#include <cstdint>

std::uint16_t user_default_language_id();
