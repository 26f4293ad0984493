// The readers of the read-message and seen-choice files over arbitrary
// bytes: whatever one accepts writes back to the same bytes' meaning.
#include <cstddef>
#include <cstdint>

#include "script/message/script_marks_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::vector<ReadMarkEntry> reads;
  if (ParseReadMarks(data, size, reads)) {
    const std::vector<uint8_t> again = WriteReadMarks(reads);
    std::vector<ReadMarkEntry> reloaded;
    if (!ParseReadMarks(again.data(), again.size(), reloaded) || reloaded != reads) __builtin_trap();
  }
  std::vector<SeenChoiceEntry> choices;
  if (ParseSeenChoices(data, size, choices)) {
    const std::vector<uint8_t> again = WriteSeenChoices(choices);
    std::vector<SeenChoiceEntry> reloaded;
    if (!ParseSeenChoices(again.data(), again.size(), reloaded) || reloaded != choices) __builtin_trap();
  }
  return 0;
}
