#pragma once
// One frame: measure the step, handle a lost device, update the processes
// and the per-frame services, draw and present.

// `normal` false is a repaint: step 0 and no pad poll.
void PresentFrame(bool normal);

// A frame as the message loop runs it: once, and once more when the
// repeat-frame flag asks for it.
void RunFrame(bool normal);
