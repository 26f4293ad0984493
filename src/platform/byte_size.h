// Byte counts as text ("512byte", "1KB", "1.50MB"), in a work buffer.
#pragma once

#include <cstdint>

const char* format_byte_size(std::uint64_t value);
const char* format_byte_size(std::int64_t value);
