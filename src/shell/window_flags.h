#pragma once
// The main window's state flags that the frame, the overlay, the cursor and
// the disguise read beside the window procedure.

// Set while the window is being closed for good.
inline bool quitting = false;
// Set once the game is closing: the system menu can no longer be opened.
inline bool closing = false;
// The developer overlay of frame rate and display facts is drawn.
inline bool frame_overlay_visible = false;
// Set when the start script has run: repaints run frames only then.
inline bool start_up_complete = false;
// Set while a screen disguise is shown: the window then lets only the
// disguise's own commands through and stays paused after menu loops.
inline bool screen_disguise_active = false;
