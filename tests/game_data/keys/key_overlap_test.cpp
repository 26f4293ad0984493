// The per-frame binding tests: unshared codes fire on the press, a code
// shared by two commands fires on the release unless the other command
// used it while it was held.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "backends/input/di_application.h"
#include "game_data/keys/key_bindings.h"

using namespace tobiro::battle;

namespace {

class KeyOverlaps : public ::testing::Test {
 protected:
  void SetUp() override { g_input = &input_; }
  void TearDown() override { g_input = nullptr; }
  // One poll: the keys down in this frame.
  void frame(std::initializer_list<int> down)
  {
    std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
    std::memset(input_.keys, 0, sizeof input_.keys);
    for (const int k : down) input_.keys[k] = 0x80;
  }

  DIApplication input_;
  key_bindings_t table = key_bindings_t::make_defaults();
  const input_mods_t on = input_mods_t::from(true);
};

TEST_F(KeyOverlaps, AModifierBindingAnswersToBothHands)
{
  std::uint32_t word = 0x300;
  set_key_code(word, 0xA3);
  EXPECT_EQ(word, 0x3A2u);
  frame({0xA3});
  EXPECT_TRUE(table.bind1.trigger(on, false).fired);
  frame({0xA3});
  EXPECT_FALSE(table.bind1.trigger(on, false).fired);
  EXPECT_TRUE(table.bind1.held(kKeyboardDevice, on, false));
  frame({});
  EXPECT_FALSE(table.bind1.trigger(on, false).fired);
  frame({0xA3});
  EXPECT_FALSE(table.bind1.trigger(input_mods_t::from(false), false).fired);
}

TEST_F(KeyOverlaps, ASharedKeyFiresOnReleaseUnlessTheOtherCommandUsedIt)
{
  // bind7 tested by its press consumes the held Space: bind3 stays quiet.
  frame({0x20});
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);
  EXPECT_TRUE(table.bind7.pressed_any(on));
  frame({0x20});
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);
  EXPECT_FALSE(table.bind7.pressed_any(on));
  EXPECT_EQ(table.bind3.key_overlaps[0]->state, overlap_t::consumed);
  frame({});
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);

  // Without the consuming test bind3 fires on the release frame.
  for (int i = 0; i < 2; ++i) {
    frame({0x20});
    EXPECT_FALSE(table.bind3.trigger(on, false).fired);
  }
  frame({});
  const fire_t fired = table.bind3.trigger(on, false);
  EXPECT_TRUE(fired.fired);
  EXPECT_TRUE(fired.shared);
  EXPECT_EQ(table.bind3.key_overlaps[0]->state, overlap_t::idle);
}

TEST_F(KeyOverlaps, OfTwoReleaseTestsOnlyTheFirstFires)
{
  frame({0x20});
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);
  EXPECT_FALSE(table.bind7.trigger(on, false).fired);
  frame({});
  EXPECT_TRUE(table.bind7.trigger(on, false).fired);
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);
}

TEST_F(KeyOverlaps, ConsumingTheTableKeepsHeldCodesFromFiring)
{
  frame({0x20});
  table.consume_all(true);
  EXPECT_EQ(table.bind7.key_overlaps[0]->state, overlap_t::consumed);
  EXPECT_EQ(table.bind3.pad_overlaps[0]->state, overlap_t::idle);
  frame({});
  EXPECT_FALSE(table.bind3.trigger(on, false).fired);
  EXPECT_TRUE(table.bind3.trigger(on, true).fired);
  table.bind7.set_overlap_state(kBothDevices, overlap_t::armed);
  EXPECT_EQ(table.bind3.pad_overlaps[0]->state, overlap_t::armed);
}

TEST_F(KeyOverlaps, PadButtonsFireLikeKeys)
{
  input_.pad.js.rgbButtons[0] = 0x80;  // button 0 is pad code 1
  table.bind1.code = 0x1A2;
  EXPECT_TRUE(table.bind1.trigger(on, false).fired);
  input_.previous_pad = input_.pad;
  EXPECT_FALSE(table.bind1.trigger(on, false).fired);
  EXPECT_TRUE(table.bind1.held(kPadDevice, on, false));
  table.bind1.code = 0xFFA2;  // a negative pad code never matches
  EXPECT_FALSE(table.bind1.held(kPadDevice, on, false));
}

}  // namespace
