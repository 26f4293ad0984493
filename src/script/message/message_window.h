#pragma once
// The message window's frame: the frame sprite of the current window and
// its layout points, made on first need.

// True when the current window has its frame sprite (made now if needed);
// false for a window without frame. Its layout points are set either way.
bool CreateMessageFrame();
// The backlog view is open or still fading out.
bool BacklogViewOpen();
