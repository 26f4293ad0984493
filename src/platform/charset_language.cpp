/*
 * Maps four East Asian character set numbers to static strings, all others to null.
 */
#include "platform/charset_language.h"

const char* charset_language(int charset)
{
  switch (charset) {
    case 128:
      return "ja";
    case 129:
      return "ko";
    case 134:
      return "zh-cn";
    case 136:
      return "zh-tw";
    default:
      return nullptr;
  }
}
