// The aims of a skill used by the first unit of a unit list standing on a
// floor drawn in text.
#pragma once

#include <cstdint>
#include <string>

// Prints one line per aim: "left,top,right,bottom | x,y ... | i ...", the
// unit numbers counting from 0 in the list. Returns the exit status.
int print_targets(const std::string& floor_file, const std::string& units_file, std::int32_t skill_id);
