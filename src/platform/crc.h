// The standard CRC-32 (the one of zlib and PNG).
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t crc32_of(const void* data, std::size_t size);

// CRC-32 of the 128 bytes at the pointer: the check word of the data block
// carried in save snapshots.
std::uint32_t SnapshotCrc(const void* block128);
