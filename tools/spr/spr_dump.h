// A sprite file as text: header, textures, lists, cells and every
// animation's compiled code, sounds shown by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool dump_sprite(const uint8_t* data, size_t size, std::string& text, std::string& error);
