// Any file gives a record range inside its bytes, made of whole records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/log.h"
#include "tlib/fld_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // The header checks log their findings; the fuzzer needs no log file.
  logging_enabled = 0;
  if (size < 2) return 0;
  const bool has_header = (data[0] & 1) != 0;
  const std::uint32_t element_size = data[1];
  loaded_block bytes = loaded_block::allocate(size - 2);
  if (!bytes) return 0;
  std::memcpy(bytes.data(), data + 2, size - 2);
  const std::uint8_t* first = bytes.data();
  const std::uint8_t* last = first + bytes.size();
  const fld_read_result_t r = fld_read_bytes(std::move(bytes), u"fuzz", has_header, element_size);
  if ((r.begin == nullptr) != (r.end == nullptr)) std::abort();
  if (r.begin != nullptr) {
    if (r.begin < first || r.end > last || r.end <= r.begin) std::abort();
    if (static_cast<std::size_t>(r.end - r.begin) % element_size != 0) std::abort();
    volatile std::uint8_t sink = 0;
    for (const std::uint8_t* p = r.begin; p < r.end; ++p) sink = sink ^ *p;
  }
  return 0;
}
