// The information page's browser module when it cannot be opened: the page
// gets no view (it says so on its tab), and the log says so once.
#include "browser/browser_module.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

int count_of(const std::string& text, const std::string& part)
{
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(BrowserModule, AModuleThatCannotBeOpenedGivesNoViewAndOneLogLine)
{
  temp_folder folder;
  const std::string not_a_library = (folder.path() / "junk.so").string();
  std::ofstream(not_a_library) << "not a library";
  for (const std::string& path : {(folder.path() / kBrowserModuleFile).string(), not_a_library}) {
    SCOPED_TRACE(path);
    browser_module module(path);
    // The log's standard-error copy; the log file is left to the tests that
    // start the program.
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(nullptr, module.make_view(nullptr));
    }
    EXPECT_EQ(1, count_of(::testing::internal::GetCapturedStderr(), "information page: no browser"));
  }
}

}  // namespace
