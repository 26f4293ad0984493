/*
 * Plays generated tones through the mixer and checks the stereo samples, the play cursors and the
 * codes of refused calls. The fixture lets the device render with no output behind it: a test
 * pulls frames itself with Render, and playback moves exactly that far. MakeTone creates a buffer
 * and fills it through Fill's lock. The last test turns that mode off and waits for playback to
 * advance by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/sound_device.h"

namespace {

class SoundMixerTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // The mode is set before the device is created and put back after its release, so it holds for
    // the device's whole life.
    SetSoundRenderWithoutDevice(true);
    ASSERT_EQ(CreateSoundDevice(nullptr, &device_), S_OK);
  }
  void TearDown() override
  {
    device_->Release();
    SetSoundRenderWithoutDevice(false);
  }

  // A mono 16-bit buffer holding a square wave of the given amplitude.
  SoundBuffer* MakeTone(DWORD flags, DWORD frames = 4410, std::int16_t amplitude = 16000, DWORD rate = 44100)
  {
    const WaveFormat format = MakePcmFormat(1, rate, 16);
    SoundBufferDesc desc;
    desc.flags = flags;
    // A mono 16-bit frame is two bytes, so the default 4410 frames take 8820.
    desc.buffer_bytes = frames * 2;
    desc.format = &format;
    SoundBuffer* buffer = nullptr;
    // EXPECT, as gtest's ASSERT macros return without a value and this method must return a
    // pointer.
    EXPECT_EQ(device_->CreateSoundBuffer(desc, &buffer), S_OK);
    std::vector<std::int16_t> samples(frames);
    // The sign turns every 50 frames: 0 to 49 are positive, 50 to 99 negative.
    for (DWORD i = 0; i < frames; ++i)
      samples[i] = (i / 50) % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    Fill(buffer, samples.data(), frames * 2);
    return buffer;
  }

  static void Fill(SoundBuffer* buffer, const void* data, DWORD bytes)
  {
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0;
    DWORD n2 = 0;
    ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), S_OK);
    // Data longer than the buffer is cut off at the locked size.
    std::memcpy(p1, data, n1 < bytes ? n1 : bytes);
    ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), S_OK);
  }

  // Peak absolute value of each output channel over `frames` frames.
  void RenderPeaks(DWORD frames, double* left, double* right)
  {
    // Output frames are interleaved: frame i has its left sample at 2 * i and its right one after
    // it.
    std::vector<std::int16_t> out(frames * 2);
    device_->Render(out.data(), frames);
    *left = 0;
    *right = 0;
    for (DWORD i = 0; i < frames; ++i) {
      *left = std::max(*left, std::fabs(static_cast<double>(out[2 * i])));
      *right = std::max(*right, std::fabs(static_cast<double>(out[2 * i + 1])));
    }
  }

  SoundDevice* device_ = nullptr;
};

TEST_F(SoundMixerTest, VolumeAndPanSetTheLevelOfEachChannel)
{
  struct Case {
    LONG volume;
    LONG pan;
    double left;
    double right;
  };
  // Levels are in hundredths of a decibel, a gain of 10^(v / 2000): -600 gives 0.5012 and -10000
  // gives 0.00001, within the tolerance of silence. A negative pan lowers only the right channel,
  // a positive one only the left. Volume and pan multiply: in the last case the left is 0.5012 *
  // 0.5012 = 0.2512.
  const Case cases[] = {
      {0, 0, 1.0, 1.0},      {-600, 0, 0.5012, 0.5012}, {-2000, 0, 0.1, 0.1},   {-10000, 0, 0.0, 0.0},
      {0, -10000, 1.0, 0.0}, {0, 10000, 0.0, 1.0},      {0, -600, 1.0, 0.5012}, {-600, 600, 0.2512, 0.5012},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    SoundBuffer* tone = MakeTone(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN);
    ASSERT_EQ(tone->SetVolume(c.volume), S_OK);
    ASSERT_EQ(tone->SetPan(c.pan), S_OK);
    ASSERT_EQ(tone->Play(0, 0, 0), S_OK);
    double left = 0;
    double right = 0;
    // 1000 frames hold ten whole periods of the wave, so the peak is surely met, and end well
    // before the tone does.
    RenderPeaks(1000, &left, &right);
    EXPECT_NEAR(left / 16000.0, c.left, 0.001);
    EXPECT_NEAR(right / 16000.0, c.right, 0.001);
    tone->Release();
  }
}

TEST_F(SoundMixerTest, VoicesAddAndSaturate)
{
  SoundBuffer* a = MakeTone(0, 4410, 20000);
  SoundBuffer* b = MakeTone(0, 4410, 20000);
  a->Play(0, 0, 0);
  b->Play(0, 0, 0);
  std::vector<std::int16_t> out(2 * 100);
  device_->Render(out.data(), 100);
  // The sums, 40000 and at frame 50 -40000, must stop at the 16-bit limits and not wrap round.
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[2 * 50], -32768);
  a->Release();
  b->Release();
}

TEST_F(SoundMixerTest, OneShotStopsAtTheEndAndLoopingWraps)
{
  SoundBuffer* once = MakeTone(0, 300);
  SoundBuffer* loop = MakeTone(0, 300);
  once->Play(0, 0, 0);
  loop->Play(0, 0, DSBPLAY_LOOPING);
  std::vector<std::int16_t> out(2 * 200);
  device_->Render(out.data(), 200);
  DWORD status = 0;
  DWORD cursor = 0;
  once->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  once->GetCurrentPosition(&cursor, nullptr);
  // Cursors count bytes: 200 frames of two bytes.
  EXPECT_EQ(cursor, 400u);
  device_->Render(out.data(), 200);
  once->GetStatus(&status);
  // The second 200 frames pass the end at 300. The one-shot buffer stops and its cursor returns to
  // the start, while the looping one is at frame 400 - 300 = 100, byte 200.
  EXPECT_EQ(status, 0u);
  once->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(cursor, 0u);
  loop->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  loop->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(cursor, 200u);
  once->Release();
  loop->Release();
}

TEST_F(SoundMixerTest, FrequencySetsThePlaybackRate)
{
  SoundBuffer* tone = MakeTone(DSBCAPS_CTRLFREQUENCY, 4410, 16000, 22050);
  tone->Play(0, 0, 0);
  std::vector<std::int16_t> out(2 * 1000);
  device_->Render(out.data(), 1000);
  DWORD cursor = 0;
  tone->GetCurrentPosition(&cursor, nullptr);
  // At 22050 each output frame takes half a source frame, so 1000 of them use 500.
  EXPECT_EQ(cursor, 500u * 2);
  ASSERT_EQ(tone->SetFrequency(88200), S_OK);
  device_->Render(out.data(), 1000);
  tone->GetCurrentPosition(&cursor, nullptr);
  // At 88200 each output frame takes two source frames: 500 + 2000 = 2500, still inside the tone's
  // 4410.
  EXPECT_EQ(cursor, 2500u * 2);
  tone->Release();
}

TEST_F(SoundMixerTest, LockAcrossTheEndWrapsToTheStart)
{
  SoundBuffer* tone = MakeTone(0, 100);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  // The buffer is 200 bytes, so 100 bytes from 150 come as two parts: 150 to 199, then 0 to 49.
  ASSERT_EQ(tone->Lock(150, 100, &p1, &n1, &p2, &n2, 0), S_OK);
  EXPECT_EQ(n1, 50u);
  EXPECT_EQ(n2, 50u);
  std::memset(p1, 0x11, n1);
  std::memset(p2, 0x22, n2);
  ASSERT_EQ(tone->Unlock(p1, n1, p2, n2), S_OK);
  ASSERT_EQ(tone->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), S_OK);
  const auto* bytes = static_cast<const std::uint8_t*>(p1);
  EXPECT_EQ(bytes[0], 0x22);
  EXPECT_EQ(bytes[49], 0x22);
  EXPECT_EQ(bytes[150], 0x11);
  EXPECT_EQ(bytes[199], 0x11);
  // The whole-buffer lock is still held, and a second lock is refused until it is given back.
  EXPECT_EQ(tone->Lock(0, 10, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDCALL);
  ASSERT_EQ(tone->Unlock(p1, 0, p2, 0), S_OK);
  // Offset 200 is the first one past the end.
  EXPECT_EQ(tone->Lock(200, 10, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  tone->Release();
}

TEST_F(SoundMixerTest, ControlsNeedTheirCreationFlag)
{
  SoundBuffer* plain = MakeTone(0);
  EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetPan(100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  plain->Release();
  // With the flags present it is the value that is refused: volume and pan are one step outside
  // their ranges.
  SoundBuffer* full = MakeTone(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY);
  EXPECT_EQ(full->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetPan(10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(full->SetFrequency(50), DSERR_INVALIDPARAM);
  full->Release();
}

TEST_F(SoundMixerTest, BadFormatsAreRefused)
{
  struct Case {
    WORD tag, channels;
    DWORD rate;
    WORD block, bits;
  };
  // In turn: no channels, 24-bit samples, a block of 2 where 16-bit stereo needs 4, a tag other
  // than PCM's 1, a rate of 10, and three channels.
  const Case cases[] = {{1, 0, 44100, 0, 16}, {1, 2, 44100, 6, 24}, {1, 2, 44100, 2, 16},
                        {2, 1, 44100, 2, 16}, {1, 1, 10, 2, 16},    {1, 3, 44100, 6, 16}};
  for (const Case& c : cases) {
    // The bytes per second are worked out from the rate and block, so that field agrees with them
    // in each case.
    WaveFormat f{c.tag, c.channels, c.rate, c.rate * c.block, c.block, c.bits};
    SoundBufferDesc desc;
    desc.buffer_bytes = 1000;
    desc.format = &f;
    SoundBuffer* buffer = nullptr;
    EXPECT_EQ(device_->CreateSoundBuffer(desc, &buffer), DSERR_BADFORMAT);
    EXPECT_EQ(buffer, nullptr);
  }
}

}  // namespace

namespace {

TEST(SoundDeviceOutput, TheAudioCallbackMixesPlayingBuffers)
{
  // This test stands outside the fixture, so it chooses the mode itself.
  SetSoundRenderWithoutDevice(false);
  SoundDevice* device = nullptr;
  ASSERT_EQ(CreateSoundDevice(nullptr, &device), S_OK);
  const WaveFormat format = MakePcmFormat(2, 44100, 16);
  SoundBufferDesc desc;
  // One second of 16-bit stereo, four bytes a frame; looping keeps it playing however long the
  // wait below lasts.
  desc.buffer_bytes = 44100 * 4;
  desc.format = &format;
  SoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(desc, &buffer), S_OK);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), S_OK);
  DWORD cursor = 0;
  // Waits up to 500 * 10 ms, five seconds, but ends as soon as the cursor has moved.
  for (int i = 0; i < 500 && cursor == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    buffer->GetCurrentPosition(&cursor, nullptr);
  }
  EXPECT_GT(cursor, 0u);
  buffer->Release();
  device->Release();
}

}  // namespace
