/*
 * Takes screenshots from a test Direct3D device and reads the files back to check their names,
 * formats and pixels. The fixture fills the picture with one colour and paints a small rectangle
 * in the top left corner of the game area, so a wrong offset or size shows at its edges.
 * SaveScreenshot() works on the name it is given: an empty one is filled with a dated name in the
 * "ss" folder, and a given one decides where the file goes. settings::CaptureFormat picks the
 * format, and with it the extension when the name has none.
 */
#include "shell/screenshot.h"

#include "foundation/resource_paths.h"
#include "platform/d3d_test_device.h"
#include "platform/file_system.h"
#include "platform/image_decode.h"
#include "platform/product_identity.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Numbers without a format, such as 2 and -1, give a bare "." and not an empty text.
TEST(Screenshot, ExtensionsOfTheCaptureFormats)
{
  struct row {
    int32_t format;
    std::u16string extension;
  } rows[] = {{0, u".bmp"}, {1, u".jpg"}, {2, u"."}, {3, u".png"}, {4, u".dds"}, {6, u".dib"}, {-1, u"."}};
  for (const row& r : rows) EXPECT_EQ(CaptureExtension(r.format), r.extension) << r.format;
}

TEST(Screenshot, TheSameSecondGetsACounter)
{
  temp_folder folder;
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026 and give
  // "2612" at the start of the name.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 4;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  const std::u16string base = folder.wide();
  EXPECT_EQ(ScreenshotFileName(base, when, u".png"), base + u"\\261204_090507.png");
  temp_folder::write(folder.path() / "261204_090507.png", "x");
  // The counter starts at 1 and rises until a name is free, so an earlier picture is not
  // overwritten.
  EXPECT_EQ(ScreenshotFileName(base, when, u".png"), base + u"\\261204_090507(1).png");
  temp_folder::write(folder.path() / "261204_090507(1).png", "x");
  EXPECT_EQ(ScreenshotFileName(base, when, u".png"), base + u"\\261204_090507(2).png");
}

struct test_device : null_device_service {
  IDirect3DDevice9Ex* direct3d_device() override { return TestDevice::get().device(); }
};

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
    TestDevice::get().fresh(0xFF102030);
    IDirect3DDevice9Ex* d = TestDevice::get().device();
    d->BeginScene();
    // Right and bottom edges are not painted: the rectangle covers 10 by 5 pixels, from the game
    // area's first pixel on.
    draw_solid_rect(d, 160, 90, 170, 95, 0xFFFF8000);
    d->EndScene();
    // 1120 - 160 = 960 wide and 630 - 90 = 540 high, the size that the saved pictures must have.
    main_window::game_area.rect = RECT{160, 90, 1120, 630};
  }

  static std::string native(const std::u16string& path) { return native_fs::native_path(path); }

  temp_folder root_;
  scoped_settings settings_;
  test_device device_;
  scoped_install<device_service> with_device_{shell_device(), device_};
};

TEST_F(Screenshots, TheFileHoldsTheGameArea)
{
  settings::CaptureFormat = 3;
  std::u16string name;
  ASSERT_TRUE(SaveScreenshot(name));
  EXPECT_EQ(name.substr(0, root_.wide("ss").size()), root_.wide("ss"));
  // The time of the shot is not known here, so the length alone is compared, with a pattern as
  // long as a real name. A counter such as "(1)" would make it longer.
  EXPECT_EQ(name.size(), root_.wide("ss").size() + std::u16string(u"\\yymmdd_hhmmss.png").size());
  int w = 0, h = 0, channels = 0;
  // The last argument asks for three channels whatever the file holds, which is why rgb() steps by
  // 3 bytes.
  stbi_uc* pixels = stbi_load(native(name).c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 540);
  auto rgb = [&](int x, int y) {
    const stbi_uc* p = pixels + (y * w + x) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  EXPECT_EQ(rgb(0, 0), 0xFF8000u);
  // The rectangle's last pixel; the next one to the right, at x = 10, already has the background's
  // colour.
  EXPECT_EQ(rgb(9, 4), 0xFF8000u);
  EXPECT_EQ(rgb(10, 4), 0x102030u);
  EXPECT_EQ(rgb(959, 539), 0x102030u);
  stbi_image_free(pixels);
}

TEST_F(Screenshots, FormatsAndGivenNames)
{
  struct row {
    int32_t format;
    std::string file;
    std::string magic;
  } rows[] = {{1, "shot.jpg", "\xFF\xD8"}, {0, "shot.bmp", "BM"}, {3, "shot.png", "\x89PNG"}};
  for (const row& r : rows) {
    settings::CaptureFormat = r.format;
    std::u16string name = root_.wide("given/shot");
    ASSERT_TRUE(SaveScreenshot(name)) << r.format;
    // The caller's name comes back unchanged, although the file itself got the extension of the
    // format.
    EXPECT_EQ(name, root_.wide("given/shot"));
    EXPECT_EQ(temp_folder::read(root_.path() / "given" / r.file).substr(0, r.magic.size()), r.magic);
  }
  // A name with an extension is kept as it is.
  std::u16string named = root_.wide("given/picture.img");
  EXPECT_TRUE(SaveScreenshot(named));
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "given" / "picture.img"));
}

TEST_F(Screenshots, UnwritableFolderOrFormatGivesFalse)
{
  // A plain file takes the place of a folder in the path, so the folders below it cannot be made.
  temp_folder::write(root_.path() / "plain-file", "x");
  std::u16string name = root_.wide("plain-file/inside/shot");
  EXPECT_FALSE(SaveScreenshot(name));
  settings::CaptureFormat = 2;
  std::u16string unwritten = root_.wide("shot");
  EXPECT_FALSE(SaveScreenshot(unwritten));
  // A format that cannot be saved must not leave an empty file under the bare "." extension.
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "shot."));
}

// The image decoder reads the DDS screenshot back as the game area.
TEST_F(Screenshots, ADdsScreenshotReadsBackAsTheGameArea)
{
  settings::CaptureFormat = 4;
  std::u16string name = root_.wide("shot");
  ASSERT_TRUE(SaveScreenshot(name));
  const std::string bytes = temp_folder::read(root_.path() / "shot.dds");
  DecodedImage image;
  ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.info.file_format, uint32_t(IMAGE_FILE_DDS));
  EXPECT_EQ(image.info.format, D3DFMT_X8R8G8B8);
  ASSERT_EQ(image.info.width, 960u);
  ASSERT_EQ(image.info.height, 540u);
  // A DDS file begins with 128 bytes, a 4-byte mark and a 124-byte header. The pixels follow
  // without padding: 960 * 540 * 4 = 2073600 bytes.
  EXPECT_EQ(bytes.size(), 128u + 960u * 540u * 4u);
  const std::vector<uint32_t>& pixels = image.faces.at(0);
  EXPECT_EQ(pixels[0], 0xFFFF8000u);
  // Row 4, column 9 in a flat list with 960 pixels to a row: the rectangle's last pixel again, and
  // the background starts right after it.
  EXPECT_EQ(pixels[4 * 960 + 9], 0xFFFF8000u);
  EXPECT_EQ(pixels[4 * 960 + 10], 0xFF102030u);
  EXPECT_EQ(pixels.back(), 0xFF102030u);
}

TEST_F(Screenshots, TheScreenshotCommandWritesIntoTheFolder)
{
  settings::CaptureFormat = 3;
  // Takes the way of a menu command, with no name given, so the file must appear in "ss" with the
  // extension of format 3.
  MainWindowProc(WM_COMMAND, IDM_SCREENSHOT, 0);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(root_.path() / "ss")) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
}

}  // namespace
