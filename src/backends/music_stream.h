// One streamed music track: a WAV file whose first part sits in a sound
// buffer and, for a long track or one with a loop part, a 256 KiB ring that
// Step refills behind the play cursor. The player's thread calls Step every
// 100 ms.
#pragma once

#include <cstdint>
#include <string>

#include "backends/direct_sound.h"
#include "foundation/loaded_block.h"

class MusicStream {
 public:
  static constexpr DWORD kRingBytes = 0x40000;
  static constexpr DWORD kRefillThreshold = 0x7FFF;

  MusicStream(std::u16string path, int mode);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Makes the buffer, opens the files and, unless paused, starts playback
  // at `volume` (0..10000). False when there is nothing to play.
  bool Start(int volume, bool paused);
  // One refill pass; false when the sound is gone or a lock failed.
  bool Step();
  // Stops and releases the sound when it still exists.
  void Finish();

  // The music buffer or null; read and used under the sound lock.
  DSSound* sound() const { return sound_; }
  bool loop_flag() const { return loop_flag_; }
  const std::u16string& path() const { return path_; }

  // The sibling loop part of a mode-2 track: the character before the
  // extension moved on by one ("bgm01a.wav" → "bgm01b.wav").
  static std::u16string LoopPartPath(const std::u16string& path);

 private:
  struct Source {
    loaded_block file;
    std::size_t data_offset = 0;
    DWORD data_size = 0;
    bool open() const { return static_cast<bool>(file); }
  };
  static Source Open(const std::u16string& path);
  void Fill(std::uint8_t* out, DWORD bytes);
  void Copy(std::uint8_t* out, DWORD bytes);
  void Wrap();

  std::u16string path_;
  int mode_;
  DSSound* sound_ = nullptr;
  bool loop_flag_ = false;
  bool streams_ = false;
  bool ended_ = false;
  Source file_;
  Source loop_file_;
  DWORD total_ = 0;
  DWORD loop_total_ = 0;
  DWORD read_position_ = 0;
  DWORD write_cursor_ = 0;
};
