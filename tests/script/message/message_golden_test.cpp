// One English and one Japanese page laid out into the message texture and
// compared with images this code made once (GAME_WRITE_GOLDEN=1 rewrites
// them): line starts, hanging punctuation, indents, unbroken runs, ruby and
// escapes as a player sees them.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/text_startup.h"
#include "platform/image_decode.h"
#include "script/scene/scene_fixture.h"
#include "script/message/message_font_metrics.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_text.h"

namespace {

FontDesc Desc(std::u16string_view face, std::int32_t height, std::uint8_t charset = 0)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  d.font.lfCharSet = charset;
  d.font.lfQuality = ANTIALIASED_QUALITY;
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  return d;
}

class MessageGoldenTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    text_engine::Initialize();
    ResetMessageWindowSlot(MessageWindowSlot(0));
    MessageWindowSlot(0).frame_name = u"*";
  }
  void TearDown() override
  {
    ResetMessageWindowSlot(MessageWindowSlot(0));
    SceneTest::TearDown();
  }

  // Lays the text out with the rules, as the page writer does, and returns
  // the grey of the coloured half's first four lines.
  std::vector<std::uint8_t> Page(const FontDesc& desc, std::u16string_view text, const MessageLayoutRules& rules)
  {
    EXPECT_TRUE(BeginMessageTexture());
    D3DFont* font = nullptr;
    FontDesc copy = desc;
    EXPECT_EQ(D3DFont::OpenShared(copy, &font, 0), S_OK);
    D3DFont* ruby = nullptr;
    FontDesc ruby_desc = desc;
    ruby_desc.font.lfHeight = 4 * 27 / 9;
    EXPECT_EQ(D3DFont::OpenShared(ruby_desc, &ruby, 0), S_OK);
    MessageLayoutJob job;
    job.x0 = 20;
    job.y0 = 16;
    job.pitch = 39;
    job.text = text;
    job.font = MessageFontOf(font);
    job.ruby_font = MessageFontOf(ruby);
    const auto draw = [](std::int32_t x, std::int32_t y, const MessageFontMetrics& f, std::uint32_t c,
                         std::u16string_view t) { DrawMessageRun(x, y, f, c, t); };
    job.draw = draw;
    const MessageLayoutResult result = LayoutMessageText(job, rules);
    EXPECT_TRUE(result.ok);
    std::vector<std::uint8_t> grey(size_t(kWidth) * kHeight);
    D3DTexture* texture = MessageWindowSlot(0).texture;
    auto* t = static_cast<IDirect3DTexture9*>(texture->texture);
    const int half = 720 - MessageWindowSlot(0).AreaTop();
    D3DLOCKED_RECT lr{};
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), S_OK);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        std::uint16_t v;
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.pBits) + (y + half) * lr.Pitch + x * 2, 2);
        grey[size_t(y) * kWidth + x] = std::uint8_t(((v >> 5) & 63) << 2);  // green
      }
    t->UnlockRect(0);
    D3D_SetRenderTarget(nullptr);
    CloseMessageFont(font);
    CloseMessageFont(ruby);
    return grey;
  }

  void Compare(const std::vector<std::uint8_t>& grey, const char* file)
  {
    const char* data = std::getenv("GAME_TEST_DATA");
    ASSERT_TRUE(data);
    const std::string path = std::string(data) + "/" + file;
    if (std::getenv("GAME_WRITE_GOLDEN")) stbi_write_png(path.c_str(), kWidth, kHeight, 1, grey.data(), kWidth);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    DecodedImage golden;
    ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &golden)) << path;
    ASSERT_EQ(golden.info.width, std::uint32_t(kWidth));
    ASSERT_EQ(golden.info.height, std::uint32_t(kHeight));
    int differing = 0;
    for (size_t i = 0; i < grey.size(); ++i)
      if (std::abs(int(grey[i]) - int(golden.faces[0][i] & 0xFF)) > 24) ++differing;
    EXPECT_LT(differing, kWidth * kHeight / 200) << file;
  }

  static constexpr int kWidth = 1000, kHeight = 160;
};

TEST_F(MessageGoldenTest, EnglishPage)
{
  MessageLayoutRules rules;
  rules.font_size = 27;
  rules.columns = 28;
  rules.words_with_spaces = true;
  rules.line_start_prohibition = true;
  // Words stay whole and spaces stay with them; a closing mark hangs past
  // the limit; ruby over its base; an empty pair and a ruby-only stretch
  // show nothing; a doubled brace shows one; a colour escape and its end.
  const std::u16string text =
      u"The {trial/test run} begins: 1234567890 stays on one line, and spaces follow their words. "
      u"Red is [FFFF4040]here[] only{}{/gone}, {{braces}} too.";
  Compare(Page(Desc(u"DejaVu Sans", 27), text, rules), "message_page_en.png");
}

TEST_F(MessageGoldenTest, JapanesePage)
{
  MessageLayoutRules rules;
  rules.font_size = 27;
  rules.columns = 20;
  rules.words_with_spaces = false;
  rules.line_start_prohibition = true;
  rules.hanging_indent = true;
  rules.no_line_start = u"!),.:;?]}\u3001\u3002\u300d";
  rules.opening = u"([{'\"\u300c";
  // The indent at each line start, none after an opening bracket; the
  // closing marks never start a line; digits stay together; ruby.
  const std::u16string text =
      u"\u300c\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059\u3002\u300d\n"
      u"{\u6642\u9593/\u3058\u304b\u3093}\u306f12345\u79d2\u3001\u305d\u308c\u304b\u3089\u9577\u3044\u884c"
      u"\u304c\u7d9a\u304d\u307e\u3059\u3002\u53f3\u306e\u7aef\u3067\u6298\u308a\u8fd4\u3057\u307e\u3059"
      u"\u3002";
  Compare(Page(Desc(u"Noto Sans CJK JP", 27, 128), text, rules), "message_page_ja.png");
}

}  // namespace
