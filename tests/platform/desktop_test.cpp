/*
 * Checks that clipboard text converts to UTF-8, loses its byte order marks and ends at the first
 * null.
 */
#include "platform/desktop.h"

#include <gtest/gtest.h>

TEST(Clipboard, TextIsUtf8WithoutByteOrderMarksUpToItsEnd)
{
  const std::u16string report = std::u16string(u"\uFEFFlog ログ\r\n\uFEFFsupport") + u'\0' + u"after";
  EXPECT_EQ(clipboard_text_utf8(report), "log ログ\r\nsupport");
}
