// Wave formats and the constants of the buffered sound output.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

inline constexpr WORD WAVE_FORMAT_PCM = 1;

// The 16 bytes of a wave format plus its bits per sample.
// The rate every buffer is mixed to.
inline constexpr DWORD kSoundOutputRate = 44100;

struct WaveFormat {
  WORD format_tag = 0;
  WORD channels = 0;
  DWORD samples_per_sec = 0;
  DWORD avg_bytes_per_sec = 0;
  WORD block_align = 0;
  WORD bits_per_sample = 0;
};

// 16-bit PCM with the given layout; block alignment and byte rate follow.
WaveFormat MakePcmFormat(WORD channels, DWORD samples_per_sec, WORD bits_per_sample);

// Buffer creation flags.
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

inline constexpr DWORD DSSCL_PRIORITY = 2;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr LONG DSBPAN_LEFT = -10000;
inline constexpr LONG DSBPAN_RIGHT = 10000;
inline constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 200000;

inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
inline constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
inline constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
inline constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
inline constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;

// What a buffer is made with.
struct SoundBufferDesc {
  DWORD flags = 0;
  DWORD buffer_bytes = 0;
  const WaveFormat* format = nullptr;
};

struct SoundBufferCaps {
  DWORD flags = 0;
  DWORD buffer_bytes = 0;
};
