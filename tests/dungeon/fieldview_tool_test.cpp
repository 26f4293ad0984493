// The fieldview command draws a field map with its scene settings, and the
// models placed on it, into a PNG.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "support/demo_data.h"
#include "support/temp_folder.h"

namespace {

int run_fieldview(const std::string& arguments, const std::string& log = "/dev/null")
{
  const int status = std::system((std::string(GAME_FIELDVIEW_TOOL) + " " + arguments + " >" + log + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int brightness(uint32_t argb) { return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF); }

TEST(FieldviewToolTest, DrawsTheDemoFloorUnderItsBackgroundColour)
{
  temp_folder dir;
  for (const char* file : {"demo.x", "demo_env.txt"}) {
    const std::string bytes = demo_source(std::string("mesh/map/") + file);
    ASSERT_FALSE(bytes.empty()) << file;
    temp_folder::write(dir.path() / file, bytes);
  }
  const std::string out = (dir.path() / "frame.png").string(), log = (dir.path() / "log.txt").string();
  ASSERT_EQ(run_fieldview((dir.path() / "demo.x").string() + " " + out, log), 0);
  // The shadow and material effects the field asks for ship with the game.
  EXPECT_EQ(temp_folder::read(log).find("not found"), std::string::npos) << temp_folder::read(log);

  const std::string png = temp_folder::read(out);
  DecodedImage image;
  ASSERT_TRUE(decode_image(png.data(), png.size(), &image));
  ASSERT_EQ(image.info.width, 1280u);
  ASSERT_EQ(image.info.height, 720u);
  const std::vector<uint32_t>& pixels = image.faces[0];
  // The sky keeps the field's background colour (24, 28, 40), softened at
  // most by the glare; the lit floor fills the lower half, grey under the
  // glare rather than washed out.
  const uint32_t sky = pixels[8 * 1280 + 8], floor = pixels[600 * 1280 + 640];
  EXPECT_NEAR(int((sky >> 16) & 0xFF), 24, 12);
  EXPECT_NEAR(int(sky & 0xFF), 40, 12);
  EXPECT_GT(brightness(floor), brightness(sky) + 200);
  for (int shift : {0, 8, 16}) EXPECT_LT(int((floor >> shift) & 0xFF), 200) << std::hex << floor;
}

TEST(FieldviewToolTest, PlacedModelsStandOnTheField)
{
  temp_folder dir;
  for (const char* file : {"map/demo.x", "map/demo_env.txt", "actor.x"}) {
    const std::string bytes = demo_source(std::string("mesh/") + file);
    ASSERT_FALSE(bytes.empty()) << file;
    temp_folder::write(dir.path() / std::filesystem::path(file).filename(), bytes);
  }
  const std::string field = (dir.path() / "demo.x").string(), actor = (dir.path() / "actor.x").string();
  const std::string empty = (dir.path() / "empty.png").string(), placed = (dir.path() / "placed.png").string();
  ASSERT_EQ(run_fieldview(field + " " + empty), 0);
  ASSERT_EQ(run_fieldview(field + " " + placed + " --model " + actor + " 0 0 0 180"), 0);

  // The camera looks at the origin: the actor stands above the frame's centre.
  std::vector<uint32_t> frames[2];
  for (int i = 0; i < 2; ++i) {
    const std::string png = temp_folder::read(i == 0 ? empty : placed);
    DecodedImage image;
    ASSERT_TRUE(decode_image(png.data(), png.size(), &image));
    frames[i] = image.faces[0];
  }
  int changed = 0;
  for (int y = 300; y < 370; ++y)
    for (int x = 610; x < 670; ++x) changed += frames[0][size_t(y * 1280 + x)] != frames[1][size_t(y * 1280 + x)];
  EXPECT_GT(changed, 100);
  EXPECT_EQ(frames[0][10 * 1280 + 10], frames[1][10 * 1280 + 10]);

  EXPECT_EQ(run_fieldview(field + " " + placed + " --model " + actor + " 0 0"), 1);
  EXPECT_EQ(run_fieldview(field + " " + placed + " --model " + actor + " 0 0 zero 0"), 1);
  EXPECT_EQ(run_fieldview(field + " " + placed + " --model " + (dir.path() / "missing.x").string() + " 0 0 0 0"), 1);
}

TEST(FieldviewToolTest, AModelThatCannotBeLoadedWritesNothing)
{
  temp_folder dir;
  const std::string out = (dir.path() / "frame.png").string();
  EXPECT_EQ(run_fieldview((dir.path() / "missing.x").string() + " " + out), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(run_fieldview("only-one-argument"), 1);
}

}  // namespace
