/*
 * Types words at the debug overlay and checks what it shows, hides and plays. Characters go
 * through MainWindowProc into a shared buffer, which the overlay reads together with the key state
 * when its input is called. That buffer outlives a test, so it is emptied before and after each
 * one.
 */
#include "core_fixture.h"

#include <string>
#include <vector>

#include "platform/input/virtual_keys.h"
#include "runtime/debug_overlay.h"
#include "shell/window_proc.h"

using namespace tobiro;

namespace {

class DebugOverlay : public CoreFixture {
 protected:
  void SetUp() override
  {
    CoreFixture::SetUp();
    saved_sound_ = debugdraw::play_sound;
    debugdraw::play_sound = [this](const char16_t* sound) { sounds.emplace_back(sound); };
    clear_typed_characters();
  }
  void TearDown() override
  {
    // The replacement captures this fixture, so it must not stay installed after the test.
    debugdraw::play_sound = saved_sound_;
    clear_typed_characters();
    CoreFixture::TearDown();
  }
  // Types the word and lets the overlay read the frame's input.
  void type(const std::string& word, bool active = true)
  {
    // The cast keeps a character above 127 from turning into a huge WPARAM where char is signed.
    for (char c : word) MainWindowProc(WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
    inputter::state_t state;
    state.window_active = active;
    overlay.impl->input(state);
  }
  void hold_key(bool held) { input_.keys[vk::APPS] = held ? 0x80 : 0; }

  // Declared before the overlay, which is constructed with it.
  draw::container_t container;
  debugdraw::debug_t overlay{container};
  std::vector<std::u16string> sounds;
  std::function<void(const char16_t*)> saved_sound_;
};

// Letter case does not matter, and a matched word empties the buffer. Showing plays se001 and
// hiding se002.
TEST_F(DebugOverlay, TheWordShowsAndHidesItOnlyWithTheKeyHeld)
{
  type("developer");
  EXPECT_FALSE(overlay.impl->visible);
  hold_key(true);
  type("xx", false);  // not the foreground window
  EXPECT_FALSE(overlay.impl->visible);
  type("DEVELOPER");
  EXPECT_TRUE(overlay.impl->visible);
  EXPECT_TRUE(overlay.impl->text->shown);
  EXPECT_TRUE(typed_characters().empty());
  EXPECT_EQ(container.size(), 1u);
  EXPECT_TRUE(debugdraw::debug_key_held(&overlay));
  type("developer");
  EXPECT_FALSE(overlay.impl->text->shown);
  // The key is still down here; a hidden overlay does not report it.
  EXPECT_FALSE(debugdraw::debug_key_held(&overlay));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001", u"se002"}));
}

// The letter before toggles picks the panel: t is the text panel and x names none. The hidden
// overlay and the unknown panel play nothing, which leaves five sounds for the three overlay words
// and two panel toggles that take effect.
TEST_F(DebugOverlay, ThePanelWordTogglesAPanelWhileTheOverlayIsVisible)
{
  hold_key(true);
  type("ttoggles");  // hidden overlay: nothing, the buffer stays
  EXPECT_FALSE(typed_characters().empty());
  EXPECT_TRUE(overlay.impl->text->enabled);
  clear_typed_characters();
  type("developer");
  type("ttoggles");
  EXPECT_FALSE(overlay.impl->text->enabled);
  EXPECT_FALSE(overlay.impl->text->shown);
  // Disabled, it stays hidden when the overlay is shown again.
  type("developer");
  type("developer");
  EXPECT_FALSE(overlay.impl->text->shown);
  type("ttoggles");
  EXPECT_TRUE(overlay.impl->text->shown);
  type("xtoggles");  // no such panel: the buffer is emptied, nothing else
  EXPECT_TRUE(typed_characters().empty());
  EXPECT_TRUE(overlay.impl->text->shown);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001", u"se002", u"se002", u"se001", u"se001"}));
}

// A null supplier still gets a holder but is not listed. Each draw builds the lines anew and
// leaves out empty ones, so the blank supplier adds no line.
TEST_F(DebugOverlay, PushedLinesLiveAsLongAsTheirHolder)
{
  std::shared_ptr<void> empty = overlay.raw_push(nullptr);
  EXPECT_NE(empty, nullptr);
  EXPECT_TRUE(overlay.impl->text->suppliers.empty());
  std::shared_ptr<void> line = overlay.raw_push([](std::u16string& s) { s = u"hp 10"; });
  std::shared_ptr<void> blank = overlay.raw_push([](std::u16string& s) { s.clear(); });
  overlay.impl->text->draw(draw::draw_state_t{});
  ASSERT_EQ(overlay.impl->text->lines.size(), 1u);
  EXPECT_EQ(std::u16string(overlay.impl->text->lines[0]), u"hp 10");
  line.reset();
  overlay.impl->text->draw(draw::draw_state_t{});
  EXPECT_TRUE(overlay.impl->text->lines.empty());
}

}  // namespace
