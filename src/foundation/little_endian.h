/*
 * Reads and writes integers byte by byte, so the result depends neither on the pointer's alignment
 * nor on the machine's byte order; the bytes 34 12 load as 0x1234. Callers must provide all two or
 * four bytes.
 */
#pragma once
// Little-endian integers in byte buffers, as every file format stores them.
#include <cstdint>
#include <vector>

inline uint32_t load_le32(const uint8_t* p)
{
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

inline uint16_t load_le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline void store_le32(uint8_t* p, uint32_t v)
{
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void append_le32(std::vector<uint8_t>& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
