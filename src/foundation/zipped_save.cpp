/*
 * Packs the data into a block in memory before calling SaveFile, so a packing failure never
 * touches the file.
 */
#include <cstdint>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/zip_block.h"

BOOL SaveZippedFile(const char16_t* path, const void* data, std::size_t size, bool flush)
{
  std::uint32_t block_size = 0;
  // ByteToZip takes a 32-bit size, so larger data is refused rather than cut; level -1 is zlib's
  // default.
  const auto block = size <= UINT32_MAX ? ByteToZip(data, -1, static_cast<std::uint32_t>(size), &block_size) : nullptr;
  if (!block) {
    debug_log("SaveZippedFile:ByteToZip: error. --");
    return FALSE;
  }
  const BOOL ok = SaveFile(path, block.get(), block_size, flush);
  if (!ok) debug_log("SaveZippedFile:SaveFile: error. --");
  return ok;
}
