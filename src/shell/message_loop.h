#pragma once
// The main loop: window messages while they wait, a frame whenever none
// waits (or right after an input event); blocking while paused.

// Runs until the main window is destroyed.
void RunMessageLoop();

// Handles every waiting event; true when one of them was device input.
bool DispatchWaitingMessages();
