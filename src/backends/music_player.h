// Background music: the hidden "MUSIC" window owns one track at a time and
// one streaming thread per track. Other code controls it only by messages.
// Volumes are linear, 0..10000.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/message_window.h"

inline constexpr UINT kMusicPlay = WM_USER;  // wParam mode, lParam const char16_t* path
inline constexpr UINT kMusicStop = WM_USER + 1;
inline constexpr UINT kMusicPause = WM_USER + 2;    // wParam 1 pause, 0 resume
inline constexpr UINT kMusicVolume = WM_USER + 3;   // wParam volume
inline constexpr UINT kMusicElapsed = WM_USER + 4;  // returns elapsed milliseconds
inline constexpr UINT kMusicFadeTimer = 2;

// Modes of a play request.
inline constexpr int kMusicOnce = 0;
inline constexpr int kMusicLoop = 1;
inline constexpr int kMusicIntroThenLoop = 2;

// Creates the window after stopping and destroying an older one; null when
// there is no sound device.
MessageWindow* CreateMusicWindow(const void* main_window);
void DestroyMusicWindow();
MessageWindow* MusicWindow();

void StopMusic();
LRESULT PauseMusic(bool pause);
// The music takes its current volume again, under the music volume limit.
void RefreshMusicVolume();
// Starts a fade toward `target`; 0 without an enabled window.
UINT FadeMusic(DWORD duration_ms, int target);

LRESULT MusicWindowProc(MessageWindow* window, UINT message, WPARAM wparam, LPARAM lparam);

// The millisecond clock of the elapsed time (null: the precise clock); for tests.
void SetMusicClock(std::function<std::uint32_t()> now_ms);

// Whether the current track's thread is running.
bool MusicRunning();

class DSSound;
// Whether the sound is the current track's buffer (under the sound lock).
bool IsMusicSound(const DSSound* sound);
