// "ZF" blocks of any shape; whatever restores must pack and restore again
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/log.h"
#include "foundation/zip_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  std::uint32_t restored_size = 0;
  const auto restored = ZipToByte(data, size, &restored_size);
  if (!restored) return 0;
  std::uint32_t block_size = 0;
  const auto block = ByteToZip(restored.get(), -1, restored_size, &block_size);
  if (!block) std::abort();
  std::uint32_t again_size = 0;
  const auto again = ZipToByte(block.get(), block_size, &again_size);
  if (!again || again_size != restored_size ||
      (restored_size && std::memcmp(again.get(), restored.get(), restored_size) != 0))
    std::abort();
  return 0;
}
