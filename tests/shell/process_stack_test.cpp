/*
 * Checks the process stack: a CProcess joins it on construction, and a lookup by name returns the
 * topmost match.
 */
#include "shell/process.h"

#include <gtest/gtest.h>

TEST(ProcessStack, FindTopRemoveAndIsTop)
{
  ASSERT_TRUE(CProcess::Stack().empty());
  EXPECT_EQ(CProcess::Top(), nullptr);
  EXPECT_FALSE(CProcess::IsTop("Script"));
  CProcess script("Script"), title("Title"), second_script("Script");
  EXPECT_EQ(CProcess::Top(), &second_script);
  EXPECT_EQ(CProcess::Find("Script"), &second_script) << "the topmost of that name";
  EXPECT_TRUE(CProcess::IsTop("Script"));
  EXPECT_FALSE(CProcess::IsTop("script")) << "names compare exactly";
  // Returns the process below the removed one, here also the new top; for a process not on the
  // stack it returns null.
  EXPECT_EQ(CProcess::Remove(&second_script), &title);
  EXPECT_EQ(CProcess::Remove(&second_script), nullptr) << "not on the stack any more";
  EXPECT_EQ(CProcess::Remove(nullptr), nullptr);
  EXPECT_EQ(CProcess::Stack().size(), 2u);
  EXPECT_EQ(CProcess::Find("Script"), &script);
}
