#pragma once
// The game window's icon and the pictures the screen disguise lends it:
// 100 the program's own, 101 the fake notepad's, 102 the black screen's and
// the notification area's, drawn as "bmp\icon\<name>.png" in the archives.
#include "platform/icon_picture.h"

constexpr int kProgramIcon = 100, kNotepadIcon = 101, kDisguiseIcon = 102;

// The picture of an icon id; empty, with a log line, when it cannot be read.
icon_picture load_icon_picture(int id);

// The icon the game window was last given: its own until a disguise lends
// it another. SDL cannot hand a window's icon back, so this is the record.
// Start-up gives the new window its own with set_window_icon(window_icon()).
int window_icon();
// Gives the game window (when there is one) the picture of `id` and returns
// the id it had. A picture that cannot be read leaves the window's picture
// as it was.
int set_window_icon(int id);
