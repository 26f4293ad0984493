// The pairs of data names every caller of the data-name rule is tested with,
// and whether the rule takes them for the same name. Letters differing only
// in case are the same in ASCII, Greek (final ς and medial σ both have Σ for
// upper case), accented Latin and full-width forms; accents and widths still
// tell names apart. The two names of a pair have the same length, so a name
// also begins with the other exactly when they are the same.
#pragma once

#include <string>
#include <string_view>

#include "foundation/utf_text.h"
#include "platform/code_page.h"

struct data_name_case {
  std::u16string_view a, b;
  bool same;
};

inline constexpr data_name_case data_name_cases[] = {
    {u"Title", u"tITLE", true}, {u"Title", u"Tithe", false}, {u"ΣΟΦΟΣ", u"σοφος", true},   {u"σοφοσ", u"σοφος", true},
    {u"Été", u"éTÉ", true},     {u"ete", u"été", false},     {u"ＡＢＣ", u"ａｂｃ", true}, {u"ABC", u"ａｂｃ", false},
};

// Narrow data names are in the thread's ANSI code page; while one of these
// lives it is UTF-8, so that narrow names can carry every case above.
class utf8_ansi_code_page {
 public:
  utf8_ansi_code_page() { set_thread_ansi_code_page(CP_UTF8); }
  ~utf8_ansi_code_page() { set_thread_ansi_code_page(saved_); }
  utf8_ansi_code_page(const utf8_ansi_code_page&) = delete;
  utf8_ansi_code_page& operator=(const utf8_ansi_code_page&) = delete;

  static std::string narrow(std::u16string_view name) { return u16_to_utf8(name); }

 private:
  UINT saved_ = thread_ansi_code_page();
};
