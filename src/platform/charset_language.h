#pragma once
// The language whose script a font character set writes, as fontconfig
// names languages: "ja" for Shift-JIS (128), "ko" for Hangul (129),
// "zh-cn" for GB2312 (134), "zh-tw" for Big5 (136). Null for the Western
// and every other character set, whose faces need no particular language.
const char* charset_language(int charset);
