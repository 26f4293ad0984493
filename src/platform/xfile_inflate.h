#pragma once
// The compressed encodings keep the file after its 16-byte header as a
// 32-bit total size (header included) and blocks of at most 32 KiB: each a
// 16-bit unpacked size, a 16-bit packed size counting the "CK" mark, the
// mark, and raw deflate data that may refer back into the previous block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xfile {

// Inflates the blocks into `out`; refuses totals above `limit` bytes, a
// declared total the blocks do not fill exactly, and damaged blocks.
bool inflate_blocks(const uint8_t* data, size_t size, uint64_t limit, std::vector<uint8_t>* out, std::string* error);
// The inverse: the size word and the blocks of `body` (the file after its header).
std::vector<uint8_t> deflate_blocks(const uint8_t* body, size_t size);

}  // namespace xfile
