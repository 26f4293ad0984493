// effectview prints the catalogue calls, sounds and result of one spawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// The arguments go unquoted into a shell command, so spaces part them and a path passed here must
// hold none. Standard error is dropped, which leaves standard output alone to compare.
program_run_t run(const std::string& arguments)
{
  return run_program(std::string(GAME_EFFECTVIEW) + " " + arguments + " 2>/dev/null");
}

TEST(EffectViewTest, PrintsWhatOneIdSpawns)
{
  struct view_case {
    const char* arguments;
    const char* out;
  };
  // The whole output is compared, so the order of the calls counts too: 179 must switch group2 on
  // before its CCombo and off after it. A spawn that returns null is an ordinary result and still
  // ends with status 0.
  const view_case cases[] = {
      {"110", "CFireBall((0, 0, 0), 0, 1, 0xc8c85032, 0, 0)\nreturns CFireBall\n"},
      {"6 --kind 3",
       "spawn_billboard((0, 0, 0), 'circle_11', 0.4, 40, 0x5064fa14, 5)\n"
       "spawn_billboard((0, 0, 0), 'circle_04', 0.4, 80, 0x64ffffff, 5)\n"
       "CConcentrate((0, 0, 0), 40, 0.2, 0x786464c8, ~, 5, ~, ~, ~)\nreturns null\n"},
      {"154 --value 2",
       "spawn_effect_154(~, 0)\nspawn_effect_154(~, ~)\n"
       "play_se sb024 volume 100 delay 0\nplay_se sb024 volume 100 delay 0.1\nreturns null\n"},
      {"179",
       "group2 on\nCCombo((0, 0, 0), 1, 0x646464c8, 0x783232c8, 1, 5)\ngroup2 off\n"
       "play_se ef109 volume 100 delay 0\nreturns null\n"},
      {"732", "CSmokeTest((0, 0, 0), 1)\nreturns null\n"},
  };
  for (const view_case& c : cases) {
    const program_run_t r = run(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.arguments;
    EXPECT_EQ(r.status, 0) << c.arguments;
  }
}

// The stand-in shows at the origin, in the middle of the picture, for half a
// second (id 591 is not built yet).
TEST(EffectViewTest, DrawsTheStandInAfterTheSecondsAsked)
{
  temp_folder folder;
  struct picture_case {
    const char* seconds;
    bool shown;
  };
  // The times lie on both sides of the half second: 0 and 0.3 fall within it, 1 falls after it.
  for (const picture_case& c : {picture_case{"0", true}, picture_case{"0.3", true}, picture_case{"1", false}}) {
    const std::string png = (folder.path() / (std::string(c.seconds) + ".png")).string();
    const program_run_t r = run(std::string("591 --seconds ") + c.seconds + " --png " + png);
    ASSERT_EQ(r.status, 0) << c.seconds;
    // The prefix is 17 characters long and ends at the bracket, so the arguments of the call are
    // left open.
    EXPECT_EQ(r.out.substr(0, 17), "spawn_effect_591(") << c.seconds;
    const std::string bytes = temp_folder::read(png);
    DecodedImage image;
    // The pixels are indexed just below, so a failed decode has to end the test here; an EXPECT
    // would carry on.
    ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &image)) << c.seconds;
    ASSERT_EQ(image.info.width, 1280u);
    // Pixels lie row by row, so row 360, column 640 is index 360 * 1280 + 640 = 461440. The width
    // checked above makes this stride right.
    const std::uint32_t centre = image.faces[0][360 * 1280 + 640];
    const std::uint32_t corner = image.faces[0][10 * 1280 + 10];
    EXPECT_EQ(centre != corner, c.shown) << c.seconds << std::hex << " centre " << centre << " corner " << corner;
  }
}

// The camera at (0, 3, -8) sees the points y = 0 of the plane z = 0 on the
// picture's middle row: x = -3 at column 335, 3 at 945, and the beam's
// point after one second, (-2.5, 0, 0), at 386; after half a second the
// beam's point (0, 2.5, 0) was at (640, 95). The thunder ball's volts and
// sparks never reach the bolt's ends.
TEST(EffectViewTest, TheBoltAndBeamDemosDrawWhereTheirPointsAre)
{
  temp_folder folder;
  struct demo_case {
    const char* option;
    int x, y;
  };
  // The pictures are all taken at one second, so the case at (640, 95) asks that the beam still
  // shows where it was half a second earlier.
  const demo_case cases[] = {
      {"--bolt", 335, 360},
      {"--bolt", 945, 360},
      {"--beam", 386, 360},
      {"--beam", 640, 95},
  };
  for (const demo_case& c : cases) {
    const std::string png = (folder.path() / (std::string(c.option + 2) + ".png")).string();
    // The two cases of an option share one picture, named after the option without its dashes. The
    // first case draws it and the second finds it there.
    if (!std::filesystem::exists(png)) {
      const program_run_t r = run(std::string(c.option) + " --seconds 1 --png " + png);
      ASSERT_EQ(r.status, 0) << c.option;
    }
    const std::string bytes = temp_folder::read(png);
    DecodedImage image;
    ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &image)) << c.option;
    const std::uint32_t background = image.faces[0][10 * 1280 + 10];
    bool lit = false;
    // The window of 9 by 9 pixels allows for a small shift of the point, and one pixel unlike the
    // background is enough. The points lie far enough from the edges to keep the window inside the
    // picture.
    for (int y = c.y - 4; y <= c.y + 4; ++y)
      for (int x = c.x - 4; x <= c.x + 4; ++x) lit = lit || image.faces[0][y * 1280 + x] != background;
    EXPECT_TRUE(lit) << c.option << " near " << c.x << ", " << c.y;
  }
}

TEST(EffectViewTest, ShowsTheProceduralModels)
{
  temp_folder folder;
  const std::string png = (folder.path() / "models.png").string();
  const program_run_t r = run("--model --png " + png);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "ring: 66 vertices, 192 indices\ndome: 225 vertices, 1152 indices\n"
            "pillar: 34 vertices, 96 indices\ncone: 34 vertices, 96 indices\n");
  const std::string bytes = temp_folder::read(png);
  DecodedImage image;
  ASSERT_TRUE(decode_image(bytes.data(), bytes.size(), &image));
  const std::uint32_t dome = image.faces[0][340 * 1280 + 640];
  const std::uint32_t corner = image.faces[0][10 * 1280 + 10];
  EXPECT_NE(dome, corner) << std::hex << "the dome stands at the origin";
}

// The ids that drew a stand-in before their routines were reached each draw
// otherwise than the stand-in does at the same moment; an id that keeps its
// stand-in draws the same. The seal of 660 looks one way once it sticks
// and another once it does not.
TEST(EffectViewTest, TheReachedIdsDrawOtherwiseThanTheStandIn)
{
  temp_folder folder;
  // The checks in here are EXPECTs because an ASSERT returns without a value and would not compile
  // in a lambda that returns one. A picture that cannot be decoded comes back empty, with the test
  // already marked as failed.
  const auto picture = [&](const std::string& arguments, const std::string& name) {
    const std::string png = (folder.path() / (name + ".png")).string();
    const program_run_t r = run(arguments + " --png " + png);
    EXPECT_EQ(r.status, 0) << arguments;
    const std::string bytes = temp_folder::read(png);
    DecodedImage image;
    EXPECT_TRUE(decode_image(bytes.data(), bytes.size(), &image)) << arguments;
    return image.faces.empty() ? std::vector<std::uint32_t>{} : image.faces[0];
  };
  // Gives -1 for pictures of different sizes. Otherwise a pixel counts once, as soon as one of its
  // three low bytes differs by more than 40: 0x50 against 0x78 does not count, 0x50 against 0x79
  // does. The top byte is not compared.
  const auto pixels_apart = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      for (int shift : {0, 8, 16}) {
        if (std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)) > 40) {
          ++apart;
          break;
        }
      }
    return apart;
  };
  struct shot_case {
    const char* arguments;
    const char* seconds;
    bool stand_in;
  };
  const shot_case cases[] = {
      {"139", "0.3", true},
      {"6", "0.3", false},
      {"532", "0.3", false},
      {"668", "1", false},
      {"660 --value 1", "0.3", false},
      {"660 --value 0", "0.3", false},
      {"177", "0.3", false},
      {"407 --kind 1", "0.3", false},
  };
  for (const shot_case& c : cases) {
    std::string name = std::string(c.arguments) + "-" + c.seconds;
    // A space in the name would split the path in the shell command, so "660 --value 1" at 0.3 s
    // becomes 660_--value_1-0.3.
    std::replace(name.begin(), name.end(), ' ', '_');
    const std::vector<std::uint32_t> stand_in = picture(std::string("591 --seconds ") + c.seconds, "591-" + name);
    const std::vector<std::uint32_t> shot = picture(std::string(c.arguments) + " --seconds " + c.seconds, name);
    const int apart = pixels_apart(shot, stand_in);
    // Without this check the -1 for different sizes would pass the "fewer than 50" branch as a
    // match.
    ASSERT_GE(apart, 0) << c.arguments;
    if (c.stand_in)
      EXPECT_LT(apart, 50) << c.arguments << " draws otherwise than the stand-in";
    else
      EXPECT_GT(apart, 500) << c.arguments << " draws as the stand-in does at " << c.seconds << " s";
  }
  EXPECT_GT(pixels_apart(picture("660 --value 1 --seconds 1", "stuck"), picture("660 --value 0 --seconds 1", "loose")),
            500)
      << "the seal looks the same whether it sticks or not";
}

TEST(EffectViewTest, ABadCommandLineIsRefused)
{
  // The demos count as bad here because no --png is given; with one, the same options are accepted
  // above. Empty output means that nothing is printed before the line is refused.
  for (const char* arguments : {"", "seven", "7 --kind", "7 --value x", "7 --seconds -1", "7 --size 2", "--bolt",
                                "--beam --seconds 1", "--model --seconds"}) {
    const program_run_t r = run(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
  }
}

}  // namespace
