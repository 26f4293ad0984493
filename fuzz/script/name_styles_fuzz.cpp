// The speaker name style table and its formats over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "script/message/name_styles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::vector<NameStyle> styles = ReadNameStyles(data, size);
  if (styles.empty()) __builtin_trap();
  for (const NameStyle& style : styles) {
    if (style.name.size() > 32 || style.format.size() > 32) __builtin_trap();
    FormatSpeakerName(style, u"Speaker");
  }
  return 0;
}
