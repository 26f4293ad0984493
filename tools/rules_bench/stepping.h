// Whether a unit of a drawn board may take one step.
#pragma once

#include <cstdint>
#include <string>

// Prints 1 when unit `index` of the list (counting from 0) may step in the
// direction, else 0. Returns the exit status.
int print_step(const std::string& floor_file, const std::string& units_file, std::int32_t index, std::int32_t dir);
