#pragma once
// One frame: measure the step, handle a lost device, update the processes
// and the per-frame services, draw and present.

#include "shell/frame_control.h"

// `normal` false is a repaint: step 0 and no pad poll.
void PresentFrame(bool normal, const frame_clock& clock = system_frame_clock());

// True from the start of a frame to its end.
bool FrameInProgress();

// A frame as the message loop runs it: once, and once more when the
// repeat-frame flag asks for it.
void RunFrame(bool normal);
