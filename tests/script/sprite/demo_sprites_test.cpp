// The demo sprites the build makes: every animation the message window,
// its buttons, the mode indicator and the voice mark play is there, and the
// spr tool prints them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "script/sprite/sprite_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads sprites straight from the staging folder of the build tree and looks their animations up
// by name, then runs the spr tool through the shell and searches what it prints. The build folder
// is the parent of the folder in GAME_TOOLS_DIR, so that variable must be set and the demo data
// built before either test runs.
fs::path BuildFolder() { return fs::path(std::getenv("GAME_TOOLS_DIR")).parent_path(); }

SpriteFile ReadDemo(const std::string& name)
{
  const std::string bytes = temp_folder::read(BuildFolder() / "data-staging" / "sprite" / (name + ".spr"));
  SpriteFile file;
  std::string error;
  // Answers false to every call: the demo files have to read without an error all the same.
  auto no_sounds = [](std::string_view, int32_t) { return false; };
  EXPECT_TRUE(ReadSpriteFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), no_sounds, file, error))
      << name << ": " << error;
  return file;
}

TEST(DemoSprites, TheWindowButtonsIndicatorAndVoiceMarkHaveTheirAnimations)
{
  const SpriteFile message = ReadDemo("message");
  ASSERT_EQ(message.animations.at(0).name, "FRAME");
  ASSERT_GE(message.lists.at(0).size(), 3u);  // layout points of FRAME
  // One value packs two signed 16-bit numbers, the low half across and the high half down. For
  // example, 0xFFF6000C holds 12 and -10, and the cast to int16_t brings the sign back.
  const int32_t enter_cursor = message.lists[0][0];
  EXPECT_GT(int16_t(enter_cursor & 0xFFFF), 0);
  EXPECT_LT(int16_t(enter_cursor >> 16), 0);  // above the base line
  for (const char* button : {"SKIP", "AUTO", "LOG", "MENU", "SAVE", "QSAVE", "LOAD", "QLOAD"})
    for (const char* state : {"ENABLE", "OVER", "DOWN", "DISABLE"})
      EXPECT_TRUE(message.animation_names.count(std::string(button) + "_" + state)) << button << "_" << state;
  const SpriteFile mode = ReadDemo("wait");
  for (const char* name : {"STANDARD", "AUTO_BEGIN", "AUTO", "AUTO_END", "SKIP_BEGIN", "SKIP", "SKIP_END"})
    EXPECT_TRUE(mode.animation_names.count(name)) << name;
  EXPECT_TRUE(ReadDemo("voice").animation_names.count("VOICE"));
  EXPECT_FALSE(ReadDemo("sparkle").animations.empty());
}

TEST(DemoSprites, TheToolDumpsASprite)
{
  const std::string command = std::string(std::getenv("GAME_TOOLS_DIR")) + "/spr dump " +
                              (BuildFolder() / "data-staging" / "sprite" / "wait.spr").string() + " 2>&1";
  // pclose as the deleter closes the pipe on every way out. The command sends its error output
  // into the same pipe, so a failing tool explains itself in the messages below.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  EXPECT_NE(text.find("tag SPA4 textures 1"), std::string::npos) << text;
  EXPECT_NE(text.find("animation 0 \"STANDARD\" time 600 frames 4: s150 p[1 2 3 4]"), std::string::npos) << text;
}

}  // namespace
