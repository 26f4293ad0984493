// The message window as a player sees it: its layers, fade, page start and
// the text of a page, read back from the message texture and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "backends/text_startup.h"
#include "script/log_capture.h"
#include "script/scene/scene_fixture.h"
#include "script/message/backlog.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_page.h"
#include "script/message/message_reveal.h"
#include "script/message/message_text.h"
#include "script/message/message_window.h"
#include "script/message/message_window_draw.h"
#include "script/scenario_input.h"
#include "shell/settings.h"
#include "support/offscreen_device.h"

namespace {

// Runs the message windows on the scene fixture's device. The slots, the character queue, the
// backlog and the settings are reached through free functions and outlive a test, so TearDown has
// to put back whatever a test may have changed.
class MessageWindowTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    text_engine::Initialize();
    saved_speed_ = settings::TextSpeed;
    // The setting is shared by the whole process, hence the saved copy. Tests about the gradual
    // reveal lower it again themselves.
    settings::TextSpeed = 12;  // every text at once
    StoreSystemFlagValue(DebugMsgFlag, 1);
    for (int i = 0; i < kMessageWindowCount; ++i) ResetMessageWindowSlot(MessageWindowSlot(i));
    // With "*" as its name a window has no frame: CreateMessageFrame returns false and the frame
    // pointer stays null.
    MessageWindowSlot(0).frame_name = u"*";
    MessageWindowSlot(1).frame_name = u"*";
  }
  // The slots, queue and backlog are emptied before SceneTest::TearDown, the reverse of the order
  // in SetUp.
  void TearDown() override
  {
    for (int i = 0; i < kMessageWindowCount; ++i) ResetMessageWindowSlot(MessageWindowSlot(i));
    DropPendingCharacters();
    GetMessageBacklog().Clear();
    MessageFadeTimer() = 0;
    ScenarioInput() = {};
    settings::TextSpeed = saved_speed_;
    StoreSystemFlagValue(DebugMsgFlag, 0);
    StoreSystemFlagValue(MsgUpper, 0);
    SceneTest::TearDown();
  }
  MessageLayerSet& Lower() { return MessageWindowSlot(0); }
  // The message texture as ARGB, read once (it is 16-bit R5G6B5).
  std::vector<uint32_t> Texels()
  {
    D3DTexture* texture = Lower().texture;
    auto* t = static_cast<IDirect3DTexture9*>(texture->texture);
    const int w = int(texture->width), h = int(texture->height);
    // Sized before the lock, so that callers can index a full picture even when the lock fails.
    // Such a picture is all zero, alpha included, whereas each texel that was read has alpha 255.
    std::vector<uint32_t> out(size_t(w) * h);
    D3DLOCKED_RECT lr{};
    if (FAILED(t->LockRect(0, &lr, nullptr, D3DLOCK_READONLY))) return out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint16_t v;
        // Rows lie Pitch bytes apart, which may be more than the two bytes per texel times the
        // width.
        std::memcpy(&v, static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch + x * 2, 2);
        // The channels are shifted up without filling their low bits: 31 becomes 0xF8 and 63
        // becomes 0xFC, so full white reads as 0xFFF8FCF8.
        const uint32_t r = (v >> 11) << 3, g = ((v >> 5) & 63) << 2, b = (v & 31) << 3;
        out[size_t(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
      }
    t->UnlockRect(0);
    return out;
  }
  // The blue channel's greatest value on the screen over a rectangle.
  static uint32_t BrightestOnScreen(int left, int top, int right, int bottom)
  {
    // The picture is indexed with a row length of 1280, so the back buffer has to be that wide.
    const std::vector<uint32_t> screen = back_buffer_picture();
    uint32_t best = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) best = std::max(best, screen[size_t(y) * 1280 + size_t(x)] & 0xFF);
    return best;
  }
  uint32_t TexelAt(int x, int y) { return Texels()[size_t(y) * Lower().texture->width + x]; }
  // The brightest texel (sum of channels) of the lower half, the coloured
  // glyphs, over a rectangle of texture rows counted from the half's top.
  uint32_t BrightestGlyph(int left, int top, int right, int bottom)
  {
    const std::vector<uint32_t> texels = Texels();
    // The texture is two halves of equal height, one above the other. With the area's top at 558
    // each half has 720 - 558 = 162 rows, and adding that to y moves from the upper half to the
    // lower one.
    const int half = 720 - Lower().AreaTop(), w = int(Lower().texture->width);
    uint32_t best = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t t = texels[size_t(y + half) * w + x];
        best = std::max(best, ((t >> 16) & 255) + ((t >> 8) & 255) + (t & 255));
      }
    return best;
  }
  int32_t saved_speed_ = 0;
};

TEST_F(MessageWindowTest, LayersAreCutFromOneTextureAndNamed)
{
  ASSERT_TRUE(BeginMessageTexture());
  MessageLayerSet& slot = Lower();
  EXPECT_EQ(slot.points.point[3], (MessagePoint{262, 584}));
  ASSERT_TRUE(slot.shadow && slot.mask && slot.word && slot.texture);
  EXPECT_EQ(*slot.shadow->name, u"MSG SHADOW");
  EXPECT_EQ(*slot.mask->name, u"MSG MASK");
  EXPECT_EQ(*slot.word->name, u"MSG WORD");
  EXPECT_EQ(slot.texture->height, uint32_t(2 * (720 - 558)));
  // The shadow stands two pixels right of and below the words, whose own top is the area's top,
  // 558.
  EXPECT_EQ(slot.shadow->position[0], 2.0f);
  EXPECT_EQ(slot.shadow->position[1], 560.0f);
  EXPECT_EQ(slot.word->position[1], 558.0f);
  EXPECT_EQ(TexelAt(5, 5), 0xFF000000u);

  // The flag picks the window that the next calls work on, so the same call now builds slot 1 and
  // puts "Upper" before the layer names.
  StoreSystemFlagValue(MsgUpper, 1);
  ASSERT_TRUE(BeginMessageTexture());
  EXPECT_EQ(*MessageWindowSlot(1).word->name, u"UpperMSG WORD");
  D3D_SetRenderTarget(nullptr);
}

TEST_F(MessageWindowTest, TheFadeGreysAndShiftsThePlanes)
{
  ASSERT_TRUE(BeginMessageTexture());
  D3D_SetRenderTarget(nullptr);
  MessageLayerSet& slot = Lower();
  struct Case {
    int32_t visibility;
    double timer;
    uint32_t grey;
    float shadow_offset, word_offset;
  };
  // The timer holds the time left of a fade of 0.2 s. At 0.05 s left while hiding, a quarter of
  // the brightness remains, 0x40, and the planes are three quarters of their four pixels away: the
  // shadow at -3, the words at 3.
  const Case cases[] = {
      {2, 0.0, 0xFFFFFFFF, 0, 0},    // shown
      {2, 0.1, 0xFF808080, -2, 2},   // half-way in
      {0, 0.0, 0xFF000000, -4, 4},   // hidden
      {0, 0.05, 0xFF404040, -3, 3},  // three quarters out
  };
  for (const Case& c : cases) {
    slot.visibility = c.visibility;
    MessageFadeTimer() = c.timer;
    RefreshMessageLayers();
    EXPECT_EQ(slot.mask->color, c.grey) << c.visibility << " " << c.timer;
    EXPECT_EQ(slot.shadow->origin[0], c.shadow_offset);
    EXPECT_EQ(slot.word->origin[1], c.word_offset);
  }
}

// A draw callback that returns 0 counts as failed, which RefreshMessageLayers logs as E_FAIL with
// the plane's name.
int Refuse(D3DPlane*, const RECT*, uint32_t) { return 0; }

TEST_F(MessageWindowTest, ARefusingCallbackIsLoggedOnceAndTheOthersRefresh)
{
  ASSERT_TRUE(BeginMessageTexture());
  D3D_SetRenderTarget(nullptr);
  MessageLayerSet& slot = Lower();
  slot.mask->draw_callback = Refuse;
  slot.visibility = 2;
  MessageFadeTimer() = 0;
  // Cleared so that white afterwards proves that the words were refreshed in spite of the mask's
  // failure.
  slot.word->color = 0;
  LogCapture log;
  RefreshMessageLayers();
  const std::string text = log.Text();
  EXPECT_NE(text.find(": E_FAIL \"MSG MASK\""), std::string::npos) << text;
  // Searches on from just behind the first E_FAIL; finding nothing means that the failure was
  // logged once.
  EXPECT_EQ(text.find("E_FAIL", text.find("E_FAIL") + 1), std::string::npos) << text;
  EXPECT_EQ(slot.word->color, 0xFFFFFFFFu);
}

TEST_F(MessageWindowTest, APageStartClearsTheTextureToOpaqueBlack)
{
  ASSERT_TRUE(BeginMessageTexture());
  MessageLayerSet& slot = Lower();
  slot.texture->Fill(nullptr, 0xFFFFFFFF);
  // A line count of -1 marks a page that has not begun. PrepareMessagePage then clears the
  // texture, sets the count to 0 and leaves the caller's flag true.
  slot.page_lines = -1;
  // Stands for a character still waiting from the page before, which a new page must drop.
  PendingCharacters().records.push_back({});
  bool page = true;
  PrepareMessagePage(page);
  EXPECT_TRUE(page);
  EXPECT_EQ(slot.page_lines, 0);
  EXPECT_EQ(TexelAt(100, 100), 0xFF000000u);
  EXPECT_TRUE(PendingCharacters().records.empty());

  // White again, so that a second clearing would show. A count of 2 means the page is under way:
  // the texture is left alone and the flag comes back false.
  slot.texture->Fill(nullptr, 0xFFFFFFFF);
  slot.page_lines = 2;
  PrepareMessagePage(page);
  EXPECT_FALSE(page);
  EXPECT_EQ(TexelAt(100, 100), 0xFFF8FCF8u);  // white in 16 bits
  D3D_SetRenderTarget(nullptr);
}

TEST_F(MessageWindowTest, AWindowWithoutFrameStaysWithoutOne)
{
  EXPECT_FALSE(CreateMessageFrame());
  // The second call checks that the first left nothing behind that would pass for a frame.
  EXPECT_FALSE(CreateMessageFrame());
  EXPECT_EQ(Lower().frame, nullptr);
  EXPECT_EQ(Lower().points.point[1], (MessagePoint{1045, 703}));
}

TEST_F(MessageWindowTest, TwoLinesAndAPageShowTheTextBelowOneNamePlate)
{
  SetSpeakerName(u"Aria");
  QueueMessageText(u"First line");
  QueueMessageText(u"Second line");
  EndPage(1, 0, false);
  MessageLayerSet& slot = Lower();
  ASSERT_NE(slot.texture, nullptr);
  EXPECT_TRUE(slot.pending_lines.empty());
  EXPECT_EQ(slot.page_lines, 2);
  // The speaker is used up by the page; the name lives on in the backlog record checked below.
  EXPECT_TRUE(slot.speaker.empty());
  EXPECT_EQ(ScenarioInput().page_wait, 1);
  EXPECT_EQ(slot.visibility, 2);
  // Texture rows: the name plate above the text (y 0 .. F), the first line
  // from F/2 + (p3.y - p2.y), the second one line pitch (L) below it.
  const int first = 27 / 2 + (584 - 558);
  // A sum of channels can reach 248 + 252 + 248 = 748, so 300 is clearly lit text. Here first is
  // 13 + 26 = 39, the second line begins at 78 and a third would begin at 117.
  EXPECT_GT(BrightestGlyph(200, 0, 340, 26), 300u) << "name plate";
  EXPECT_GT(BrightestGlyph(230, first, 500, first + 27), 300u) << "first line";
  EXPECT_GT(BrightestGlyph(230, first + 39, 500, first + 39 + 27), 300u) << "second line";
  EXPECT_LT(BrightestGlyph(230, first + 78 + 4, 500, first + 78 + 27), 30u) << "no third line";

  D3D_SetRenderTarget(nullptr);
  // The screen is black beforehand, so any brightness found afterwards was drawn by
  // DrawMessageWindows.
  D3D_ColorFill(static_cast<const float*>(nullptr), 0xFF000000);
  DrawMessageWindows();
  EXPECT_GT(BrightestOnScreen(230, 558 + first, 500, 558 + first + 27), 150u);
  // The page shown went into the backlog with its speaker.
  ASSERT_FALSE(GetMessageBacklog().records().empty());
  EXPECT_EQ(GetMessageBacklog().records().back().name, u"Aria");
  EXPECT_EQ(GetMessageBacklog().records().back().lines, (std::vector<std::u16string>{u"First line", u"Second line"}));
}

TEST_F(MessageWindowTest, ANameClearsTheTextureAndTheFace)
{
  QueueMessageText(u"Text");
  EndPage(1, 0, false);
  MessageLayerSet& slot = Lower();
  ASSERT_GT(BrightestGlyph(230, 0, 600, 100), 300u);
  for (const char16_t* name : {u"#3", u"*x", u""}) {
    // A new plane for each pass, because each name takes the slot's face away.
    slot.face = new D3DPlane;
    SetSpeakerName(name);
    EXPECT_EQ(slot.face, nullptr);
    EXPECT_EQ(slot.page_lines, -1);
    EXPECT_EQ(BrightestGlyph(230, 0, 600, 100), 0u);
  }
  EXPECT_TRUE(slot.speaker.empty());
  SetSpeakerName(u"#3");
  EXPECT_EQ(slot.speaker, u"0");
  D3D_SetRenderTarget(nullptr);
}

TEST_F(MessageWindowTest, APageWithATimeEndsThatLongAfterItsText)
{
  settings::TextSpeed = 8;  // 0.015 s a character
  QueueMessageText(u"abcd");
  EndPage(1, 2.0, false);
  EXPECT_TRUE(TextAppearing());
  // Four characters: the last one appears at 0.045 s.
  EXPECT_EQ(ScenarioInput().wait_remaining, 45u + 2000u);
  EXPECT_EQ(ScenarioInput().text_remaining_time, 2.0);
  CompleteText();
  // Either nothing is left to appear, or the first waiting character is due at once. The order of
  // the two tests matters, as front() is read only while text is still appearing.
  EXPECT_FALSE(TextAppearing() && PendingCharacters().records.front().time > 0);
}

TEST_F(MessageWindowTest, TheSameFrameNamesKeepTheFrame)
{
  ASSERT_TRUE(BeginMessageTexture());
  D3D_SetRenderTarget(nullptr);
  ASSERT_TRUE(Lower().PointsComputed());
  SetMessageFrame("*", "", false);
  EXPECT_TRUE(Lower().PointsComputed());
  SetMessageFrame("other", "", false);
  EXPECT_FALSE(Lower().PointsComputed());
  // A new frame name discards the computed points; (-1, -1) marks a point as not computed yet.
  EXPECT_EQ(Lower().points.point[4], (MessagePoint{-1, -1}));
}

TEST_F(MessageWindowTest, ThePlayersMessageFontReachesTheWindowsThatFollowTheDefault)
{
  FontDesc chosen = DefaultMessageFontDesc();
  // The whole array is wiped first, because the copy below writes no terminator and the end of a
  // longer old name would remain.
  std::fill(std::begin(chosen.font.lfFaceName), std::end(chosen.font.lfFaceName), u'\0');
  std::u16string_view face = u"Chosen Serif";
  std::copy(face.begin(), face.end(), chosen.font.lfFaceName);
  // A height of 0 would show up in the window if ApplyMessageFont took over the size along with
  // the face.
  chosen.font.lfHeight = 0;
  MessageFontRequest own;
  own.face = u"Own Face";
  // While the flag is set, SetMessageFont works on the upper window, which thereby gets a face of
  // its own and must not follow the player's choice.
  StoreSystemFlagValue(MsgUpper, 1);
  SetMessageFont(own);
  StoreSystemFlagValue(MsgUpper, 0);
  // This request names no face, so the lower window goes on following the default even though its
  // size is changed.
  MessageFontRequest larger;
  larger.scale = 2.0;
  SetMessageFont(larger);
  const std::int32_t height = Lower().font_desc.font.lfHeight;

  ApplyMessageFont(chosen);
  EXPECT_EQ(std::u16string(Lower().font_desc.font.lfFaceName), face) << "the lower window follows the default";
  EXPECT_EQ(Lower().font_desc.font.lfHeight, height) << "and keeps its size";
  EXPECT_EQ(std::u16string(MessageWindowSlot(1).font_desc.font.lfFaceName), u"Own Face");
  SetMessageFont(MessageFontRequest{});
  EXPECT_EQ(std::u16string(Lower().font_desc.font.lfFaceName), face) << "a script's default font is the player's";
  ResetMessageWindowSlot(Lower());
  EXPECT_EQ(std::u16string(Lower().font_desc.font.lfFaceName), face);
  // An empty description takes the player's choice back, so a reset slot returns to the built-in
  // face and later tests start from it.
  SetPlayerMessageFont(FontDesc{});
  ResetMessageWindowSlot(Lower());
  EXPECT_EQ(std::u16string(Lower().font_desc.font.lfFaceName),
            std::u16string(DefaultMessageFontDesc().font.lfFaceName));
}

}  // namespace

TEST_F(MessageWindowTest, RevealedCharactersKeepTheirColourWhateverTheLastDrawLeft)
{
  settings::TextSpeed = 5;  // characters appear one by one
  QueueMessageText(u"[FFFF4040]Red words[] and white ones");
  EndPage(1, 0, false);
  ASSERT_TRUE(TextAppearing());
  // A draw between two frames of the reveal left the first stage taking
  // the texture alone.
  d3d_device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d3d_device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  // The time is far past each character's due time, so one call draws the rest of the page. It has
  // to set the texture stage itself: with the states left above, the characters' colour would be
  // ignored and no red texel would be found.
  RevealDueCharacters(1e9);
  ASSERT_FALSE(TextAppearing());
  const std::vector<uint32_t> texels = Texels();
  const int half = 720 - Lower().AreaTop(), w = int(Lower().texture->width);
  const int first = 27 / 2 + (584 - 558);
  int red = 0, white = 0;
  for (int y = first; y < first + 27; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t t = texels[size_t(y + half) * w + x];
      const uint32_t r = (t >> 16) & 255, g = (t >> 8) & 255;
      // The colour FFFF4040 reads back as red 248 and green 64, white as 248 and 252, so the
      // limits on green keep the two counts apart.
      if (r > 200 && g < 100) ++red;
      if (r > 200 && g > 200) ++white;
    }
  EXPECT_GT(red, 100) << "the escaped words are red";
  EXPECT_GT(white, 100) << "the rest is white";
}
