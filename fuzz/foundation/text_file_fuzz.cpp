// Text file contents of any shape through the byte-order-mark decoding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "foundation/log.h"
#include "foundation/text_file.h"

// Decodes the input once; a std::runtime_error counts as a refusal, while any other exception ends
// the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  static const char pattern[] = "codepage=([0-9]+)";
  static const UINT pages[] = {932, 1252, 65001, 936};
  // The first byte stays part of the text: 6 picks 65001 (6 % 4 = 2).
  const UINT cp = size ? pages[data[0] % 4] : 932;
  try {
    decode_text_file(data, size, u"fuzz.txt", cp, size % 2 ? pattern : nullptr);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
