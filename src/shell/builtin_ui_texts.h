#pragma once
// The compiled-in interface texts, used where "local.json" has none.
#include <cstdint>

struct builtin_text_table {
  const char16_t* const* texts;
  std::uint32_t count;
};
extern const builtin_text_table builtin_system_texts;
extern const builtin_text_table builtin_saveload_texts;
extern const builtin_text_table builtin_pad_dinput_texts;
extern const builtin_text_table builtin_pad_xinput_texts;
extern const builtin_text_table builtin_app_texts;
