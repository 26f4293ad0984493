// The stored GL program entries: any bytes, checked against a key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl_program_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // The first byte says how much of the rest is the key the entry is read for.
  if (size == 0) return 0;
  const std::size_t key_size = std::min<std::size_t>(data[0], size - 1);
  const std::string key(reinterpret_cast<const char*>(data + 1), key_size);
  std::uint32_t format = 0;
  std::vector<std::uint8_t> binary;
  decode_gl_program_entry(data + 1 + key_size, size - 1 - key_size, key, format, binary);
  decode_gl_program_entry(data, size, "vertex\nfragment", format, binary);
  return 0;
}
