// The sound steps of start-up, shut-down and the shell's pause, for the
// shell's service hooks.
#pragma once

// Computes the output levels from the settings, sets the sound device up for
// the main window, creates the music window and seeds the generator of voice
// choices.
void InitializeSound();
// Destroys the music window, empties the sound-effect cache and releases the
// device.
void ReleaseSound();
// Pausing stops every playing sound and pauses the music; resuming plays the
// looping sounds again and resumes the music.
void PauseSound(bool paused);
