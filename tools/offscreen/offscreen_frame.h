#pragma once
// What the picture-drawing tools share: the game's archives, an offscreen
// device of the game's size and its back buffer written as a PNG.
#include <string>

namespace offscreen_frame {

inline constexpr int kWidth = 1280, kHeight = 720;

// Mounts the archives beside the game (one folder above the tools' folder)
// and waits until they are read, as the game does at start.
void mount_game_archives();
// Makes the device on a hidden window (shown with `visible`); `program`
// names the window and the failure on standard error.
bool create_device(const char* program, bool visible = false);
// Writes the back buffer as a PNG; false when it could not be read or written.
bool write_back_buffer(const std::string& path);

}  // namespace offscreen_frame
