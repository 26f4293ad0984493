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

}  // namespace tobiro::battle
