#pragma once
// Where the title reads and puts the pointer (back-buffer pixels), how it
// posts messages to the main window and reads the keys; tests replace them.
#include "platform/win_types.h"

struct title_io {
  bool (*read_pointer)(POINT* buffer_point);
  void (*put_pointer)(POINT buffer_point);
  // Mouse messages carry the client point; key-downs the virtual key.
  bool (*post_mouse)(UINT message, WPARAM flags, POINT client);
  bool (*post_key)(UINT vk);
};
title_io& TitleIo();

// Posts the mouse message at the pointer with the current button and
// modifier state.
void PostTitleMouse(UINT message);
// Puts the pointer on the point, ends any glide of the pointer and posts a
// move there, so that the hover follows.
void MoveTitlePointer(POINT buffer_point);
// The pointer set to where it is, so that what lies under it is found again.
void RefreshTitlePointer();
