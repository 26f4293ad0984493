// The battle's questions to the scenario scripts: a global function called
// with one integer whose first result is read as an integer.
#pragma once

#include <cstdint>
#include <optional>

namespace tobiro::battle {

// The first result when the call succeeds and it is a number (a numeric
// string counts); none without a script engine, on a script error or for
// any other result.
std::optional<std::int32_t> call_script_integer(const char* function, std::int32_t argument);

// Whether the scripts have opened the kotodama: 0 or 1 as they answer.
std::optional<std::int32_t> opened_kotodama(std::int32_t kotodama);

// The battle script's answer for a defeated unit's record id and kind (0 a
// plain unit, 1 a strong one): what the defeat leaves, 0 nothing. A script
// without the query answers nothing.
std::int32_t defeat_hook(std::int32_t record_id, std::int32_t kind);

}  // namespace tobiro::battle
