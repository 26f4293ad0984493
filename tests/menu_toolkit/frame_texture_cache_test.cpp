/*
 * Drives the frame texture cache through a loader that counts its calls, so the number of look-ups
 * can be checked apart from the pointer that get returns. The loader is a free function and can't
 * reach the fixture, so SetUp hands it the test folder through a file-level string.
 */
#include "menu_toolkit/frame_texture_cache.h"

#include "backends/d3d_texture.h"
#include "menu_fixture.h"

#include <string>
#include <vector>

namespace {

// The frame images come from the test's own folder, and every load counts.
std::u16string images;
int loads = 0;

D3DTexture* load_from_test_folder(const char16_t* name)
{
  ++loads;
  return menu2::LoadFrameTexture((images + u"/" + name + u".png").c_str());
}

int occurrences(const std::string& text, const std::string& what)
{
  int n = 0;
  // Moves on by one character after a hit, so overlapping matches count too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FrameTextureCache : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    images = folder_.wide();
    // The counter is file-level and would otherwise carry over from an earlier test.
    loads = 0;
  }

  menu2::frame_texture_cache_t cache_{load_from_test_folder};
};

TEST_F(FrameTextureCache, AMissingImageIsLookedForOnceUntilTheDeviceIsReset)
{
  log_lines log;
  for (int menu = 0; menu < 2; ++menu) EXPECT_EQ(cache_.get(0).get(), nullptr) << menu;
  const std::string text = log.take();
  EXPECT_EQ(occurrences(text, "File not found"), 1) << text;
  EXPECT_EQ(loads, 1);

  write_png("frame0.png", 8, 8, std::vector<uint32_t>(64, kBackgroundColor));
  EXPECT_EQ(cache_.get(0).get(), nullptr) << "the miss holds until the reset";
  ASSERT_EQ(lose_and_reset(), S_OK);
  const menu2::frame_texture_t found = cache_.get(0);
  ASSERT_NE(found.get(), nullptr);
  EXPECT_EQ(found->width, 8u);
  // One load for the first miss and one after the reset; the two calls in between were answered
  // from the remembered miss.
  EXPECT_EQ(loads, 2);
}

}  // namespace
