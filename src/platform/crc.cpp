/*
 * Computes a CRC-32 byte by byte, with a 256-entry table built at compile time.
 */
#include "platform/crc.h"

#include <array>

namespace {
constexpr std::array<std::uint32_t, 256> make_table()
{
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kTable = make_table();
}  // namespace

std::uint32_t crc32_of(const void* data, std::size_t size)
{
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint32_t c = 0xFFFFFFFFu;
  // The low byte picks the entry that stands for eight single-bit steps. Empty input skips the
  // loop and gives 0.
  for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t SnapshotCrc(const void* block128) { return crc32_of(block128, 128); }
