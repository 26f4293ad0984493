/*
 * Tests that top-level draw hooks run in the order they were added, are held while the flag is
 * true, and stop once removed. Each overlay appends its letter to a shared log.
 */
#include "shell/draw_hooks.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct overlay : top_level_drawable {
  explicit overlay(std::string& log, char name) : log(log), name(name) {}
  void draw_top_level() override { log.push_back(name); }
  std::string& log;
  char name;
};

}  // namespace

TEST(DrawHooks, RunInOrderAndRemovedHooksStop)
{
  std::string log;
  overlay a(log, 'a'), b(log, 'b');
  AddTopLevelDrawHook(top_level_draw_trampoline, &a);
  AddTopLevelDrawHook(top_level_draw_trampoline, &b);
  RunTopLevelDrawHooks(false);
  EXPECT_EQ(log, "ab");
  RunTopLevelDrawHooks(true);
  EXPECT_EQ(log, "ab") << "an open system-menu page holds the hooks";
  EXPECT_TRUE(RemoveTopLevelDrawHook(&a));
  EXPECT_FALSE(RemoveTopLevelDrawHook(&a));
  RunTopLevelDrawHooks(false);
  EXPECT_EQ(log, "abb");
  // Removing b as well leaves neither overlay hooked when both go out of scope.
  EXPECT_TRUE(RemoveTopLevelDrawHook(&b));
  EXPECT_FALSE(RemoveTopLevelDrawHook(&log)) << "no hook for that object";
}
