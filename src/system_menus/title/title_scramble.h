#pragma once
// The scramble of the title's flag file: whole 32-bit words are XORed with a
// running value that starts at the seed, is reset every 256 words and grows
// by the code at each word. Applying it twice restores the data.
#include <cstddef>
#include <cstdint>

// Mode 0 leaves the data, 1 and 2 scramble (they differ in the reset);
// false for any other mode. The last length % 4 bytes are never touched.
bool ScrambleTitleData(uint32_t mode, uint32_t seed, uint32_t code, uint8_t* data, std::size_t length);
