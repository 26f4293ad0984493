/*
 * Feeds a PCM WAV file to a DirectSound buffer. Start opens the file, makes the buffer and decides
 * whether it is a plain buffer or a ring; Step measures what the play cursor has freed and has
 * Fill write the following bytes there, with Copy reading the file and Wrap choosing what follows
 * its end. Finish may come from another thread or more than once, so sound_ is used under
 * SoundLock and tested for null after each new locking.
 */
#include "backends/music_stream.h"

#include <algorithm>
#include <cstring>

#include "backends/sound_decode.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "shell/music_volume_limit.h"

MusicStream::MusicStream(std::u16string path, int mode) : path_(std::move(path)), mode_(mode) {}

MusicStream::~MusicStream() { Finish(); }

std::u16string MusicStream::LoopPartPath(const std::u16string& path)
{
  std::u16string loop = path;
  // Without a dot, or with nothing before it, the path comes back unchanged.
  const std::size_t dot = loop.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) loop[dot - 1] = static_cast<char16_t>(loop[dot - 1] + 1);
  return loop;
}

MusicStream::Source MusicStream::Open(const std::u16string& path)
{
  // Failures return this empty source; its data size of 0 makes Start give up.
  Source source;
  loaded_block file = read_data_file(path.c_str(), nullptr, 0);
  if (!file) return source;
  WavLayout layout;
  if (ParseWavHeader(path, file.data(), file.size(), true, &layout) != WavParse::ok) return source;
  if (layout.format.format_tag != WAVE_FORMAT_PCM) {
    debug_log_w(u"%S:WAV Error(%s): %S", "dslib", path.c_str(), "music needs PCM data.");
    return source;
  }
  source.data_offset = layout.data_offset;
  source.data_size = layout.data_size;
  source.file = std::move(file);
  return source;
}

bool MusicStream::Start(int volume, bool paused)
{
  file_ = Open(path_);
  total_ = file_.data_size;
  if (total_ == 0 || DirectSound::Get() == nullptr) return false;
  const bool long_track = total_ > kRingBytes - 1;
  // Tracks of 262144 bytes or more use the ring. So does a mode-2 track of any length, since its
  // loop part has to follow in the same buffer.
  const DWORD size = long_track || mode_ == 2 ? kRingBytes : total_;
  DSSound* sound = nullptr;
  if (FAILED(DirectSound::CreateWaveBuffer(path_, &sound, DSBCAPS_CTRLVOLUME, size, 1.0f))) return false;
  // A ring must loop even for a track played once: 1000000 bytes in a 262144-byte buffer loop,
  // while 100000 bytes in mode 0 get a buffer of their own size and stop at its end.
  loop_flag_ = mode_ != 0 || size != total_;
  streams_ = long_track || mode_ == 2;
  read_position_ = std::min(size, total_);
  // A full ring is next written at its start; an intro of 100000 bytes leaves the rest of the ring
  // free from there on.
  write_cursor_ = read_position_ < kRingBytes ? read_position_ : 0;
  // Set before playback, so the track is not heard at another volume first.
  sound->SetVolume(VolumeToAttenuation(std::min(volume, music_volume_limit.load()) / 10000.0));
  {
    // The player's window reaches the sound under the sound lock.
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    sound_ = sound;
  }
  if (mode_ == 2) {
    const std::u16string loop = LoopPartPath(path_);
    if (file_exists(loop.c_str())) {
      loop_file_ = Open(loop);
      loop_total_ = loop_file_.data_size;
    }
  }
  if (!paused) {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    // Finish may have released the sound since the lock was last held.
    if (sound_ != nullptr && sound_->buffer() != nullptr)
      sound_->buffer()->Play(0, 0, loop_flag_ ? DSBPLAY_LOOPING : 0);
  }
  return true;
}

bool MusicStream::Step()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (sound_ == nullptr) return false;
  std::vector<DSSound*>& sounds = DirectSound::Sounds();
  const auto it = std::find(sounds.begin(), sounds.end(), sound_);
  if (it == sounds.end()) {
    // The device went away; the sound is silent and only ours now.
    sound_->Release();
    sound_ = nullptr;
    return false;
  }
  // Moves this sound to the front and keeps the order of the others: a, b, music becomes music, a,
  // b.
  std::rotate(sounds.begin(), it, it + 1);
  const bool playing = (sound_->GetStatus() & DSBSTATUS_PLAYING) != 0;
  DWORD cursor = 0;
  if (playing) sound_->GetPlayCursor(&cursor);
  // A paused track returns true as well, which keeps its thread alive for the resume.
  if (!streams_ || !playing) return true;
  // The unsigned difference works across the ring's end, as 2^32 is a multiple of its size: cursor
  // 0 and write cursor 100000 give 162144. A full lap looks like 0, so Step must run more than
  // once per lap, about 1.49 s at 176400 bytes a second.
  const DWORD free = (cursor - write_cursor_) % kRingBytes;
  if (free <= kRefillThreshold) return true;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  if (FAILED(sound_->buffer()->Lock(write_cursor_, free, &part1, &bytes1, &part2, &bytes2, 0))) return false;
  // Where the region crosses the ring's end, the lock returns two parts; Fill carries the read
  // position from one to the other.
  Fill(static_cast<std::uint8_t*>(part1), bytes1);
  if (part2 != nullptr) Fill(static_cast<std::uint8_t*>(part2), bytes2);
  sound_->buffer()->Unlock(part1, bytes1, part2, bytes2);
  write_cursor_ = cursor;
  return true;
}

void MusicStream::Fill(std::uint8_t* out, DWORD bytes)
{
  while (bytes > 0) {
    // The zero test matters for a loop part with no data, which would otherwise keep this loop
    // going forever.
    if (ended_ || total_ == 0) {
      std::memset(out, 0, bytes);
      return;
    }
    // With 1000 bytes in total, position 900 and 250 wanted, 100 are copied, Wrap runs, and 150
    // come from the start of what follows.
    const DWORD left = total_ - std::min(read_position_, total_);
    if (bytes <= left) {
      Copy(out, bytes);
      read_position_ += bytes;
      return;
    }
    Copy(out, left);
    out += left;
    bytes -= left;
    read_position_ = 0;
    Wrap();
  }
}

void MusicStream::Copy(std::uint8_t* out, DWORD bytes)
{
  std::size_t present = 0;
  if (file_.open()) {
    // The header may promise more than the file holds. With 1000 promised, 600 stored and position
    // 500, a request for 300 copies 100 bytes and zeroes 200.
    const std::size_t stored = file_.file.size() - file_.data_offset;
    const std::size_t available = std::min<std::size_t>(file_.data_size, stored);
    if (read_position_ < available) present = std::min<std::size_t>(bytes, available - read_position_);
    std::memcpy(out, file_.file.data() + file_.data_offset + read_position_, present);
  }
  std::memset(out + present, 0, bytes - present);
}

void MusicStream::Wrap()
{
  if (mode_ == 0) {
    ended_ = true;
  } else if (mode_ == 2 && loop_file_.open()) {
    // Happens once: the emptied loop_file_ makes later wraps repeat the loop part. If no loop part
    // was opened, the first file repeats.
    file_ = std::move(loop_file_);
    loop_file_ = Source{};
    total_ = loop_total_;
  }
}

void MusicStream::Finish()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  if (sound_ == nullptr) return;
  std::vector<DSSound*>& sounds = DirectSound::Sounds();
  // A sound missing from the list has lost its device, so it is just released.
  if (std::find(sounds.begin(), sounds.end(), sound_) != sounds.end()) sound_->Stop();
  sound_->Release();
  sound_ = nullptr;
}
