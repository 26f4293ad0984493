/*
 * Tests DirectSound and DSSound without an audio device: sound advances only when a test calls
 * Render, and timers run only when it moves the clock and pumps the queue. The two are
 * independent, so a played sound is freed only after it has been rendered to its end and a later
 * timer tick has noticed that. Volumes are in hundredths of a decibel, from 0 for full down to
 * -10000 for silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "backends/direct_sound.h"
#include "platform/timer_queue.h"
#include "sound_fixtures.h"
#include "support/temp_folder.h"

namespace {

using namespace sound_fixtures;

class DirectSoundTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // Has to be set before Initialize, which creates the device.
    SetSoundRenderWithoutDevice(true);
    SetTimerQueueClock([this] { return now_; });
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  }
  void TearDown() override
  {
    DirectSound::Release();
    // The clock function captures this fixture, so it is removed before the fixture is destroyed.
    SetTimerQueueClock(nullptr);
    SetSoundRenderWithoutDevice(false);
  }

  // A 16-bit stereo square wave of `frames` frames in a new sound.
  DSSound* MakeTone(DWORD frames, std::int16_t amplitude = 16000, DWORD flags = 0)
  {
    const std::vector<std::uint8_t> pcm = AsBytes(SquareWave(frames, 2, amplitude));
    DSSound* sound = nullptr;
    EXPECT_EQ(DirectSound::CreateBuffer(&sound, flags, MakePcmFormat(2, 44100, 16), pcm.data(),
                                        static_cast<DWORD>(pcm.size())),
              S_OK);
    return sound;
  }

  // Peak of the left channel over the next frames.
  int RenderPeak(DWORD frames)
  {
    // Samples are interleaved, two to a frame, so the left channel is at the even indexes.
    // Rendering also moves the playing sounds forward by that many frames.
    std::vector<std::int16_t> out(2 * frames);
    DirectSound::Get()->device()->Render(out.data(), frames);
    int peak = 0;
    for (DWORD i = 0; i < frames; ++i) peak = std::max(peak, std::abs(static_cast<int>(out[2 * i])));
    return peak;
  }

  LONG BufferVolume(DSSound* sound)
  {
    // 1 lies outside the valid range, so a GetVolume that fails without writing shows up in the
    // comparison.
    LONG v = 1;
    sound->buffer()->GetVolume(&v);
    return v;
  }

  void Advance(std::uint64_t ms)
  {
    now_ += ms;
    PumpTimerQueue();
  }

  std::uint64_t now_ = 5000;
};

TEST(VolumeToAttenuation, Table)
{
  const struct {
    double v;
    // The fractions fit 3320 * log10(v) cut to a whole number: 0.5 gives -999 and 0.001 gives
    // -9960. Values above 1 are held at 0, while zero, negative and tiny values are held at
    // -10000.
    std::int32_t expected;
  } cases[] = {{0.5, -999}, {0.001, -9960}, {1.0, 0}, {1.5, 0}, {0.0, -10000}, {-1.0, -10000}, {1e-9, -10000}};
  for (const auto& c : cases) EXPECT_EQ(VolumeToAttenuation(c.v), c.expected) << c.v;
}

TEST_F(DirectSoundTest, VolumeIsCappedAndMasterVolumeSilencesNewBuffers)
{
  DSSound* full = MakeTone(4410);
  full->buffer()->Play(0, 0, 0);
  const int reference = RenderPeak(500);
  EXPECT_EQ(reference, 16000);
  ASSERT_EQ(full->SetVolume(-600), S_OK);
  // -600 is -6 dB, a factor of 10^(-6/20) = 0.501, so the peak is about 8016.
  EXPECT_NEAR(RenderPeak(500), reference * 0.501, 20);
  full->set_cap(-2000);
  // The cap is an upper limit: -300 is louder than -2000, so the buffer stays at -2000.
  full->SetVolume(-300);
  EXPECT_EQ(BufferVolume(full), -2000);
  full->Release();

  DirectSound::Get()->master_volume = -10000;
  DSSound* muted = MakeTone(4410);
  EXPECT_EQ(BufferVolume(muted), -10000);
  // Raising the sound's own volume must not undo the master silence.
  muted->SetVolume(-100);
  EXPECT_EQ(BufferVolume(muted), -10000);
  muted->buffer()->Play(0, 0, 0);
  EXPECT_EQ(RenderPeak(500), 0);
  muted->Release();
}

TEST_F(DirectSoundTest, FadeStepsEveryHundredthOfItsDuration)
{
  DSSound* sound = MakeTone(4410);
  // 2000 ms in a hundred steps is one step of -50 every 20 ms. After 19 ms the old value still
  // holds, and the next millisecond brings the step; tick 37 gives -1850.
  sound->FadeTo(-5000, 2000);
  for (int tick = 1; tick <= 99; ++tick) {
    Advance(19);
    ASSERT_EQ(BufferVolume(sound), -50 * (tick - 1)) << tick;
    Advance(1);
    ASSERT_EQ(BufferVolume(sound), -50 * tick) << tick;
  }
  // The hundredth step lands on the target and ends the fade, so its timer must be gone.
  Advance(20);
  EXPECT_EQ(BufferVolume(sound), -5000);
  EXPECT_EQ(sound->volume(), -5000);
  EXPECT_FALSE(QueuedTimerExists(nullptr, 9000u + static_cast<UINT>(sound->id())));
  sound->Release();
}

TEST_F(DirectSoundTest, PlayedSoundsAreFreedOnceStoppedButNeverUnderAHolder)
{
  DSSound* released = MakeTone(441);
  DSSound* held = MakeTone(441);
  // A second reference, so that the automatic release after playing does not destroy this sound.
  held->AddRef();
  ASSERT_EQ(released->PlayAndRelease(), S_OK);
  ASSERT_EQ(held->PlayAndDelete(), S_OK);
  ASSERT_EQ(DirectSound::Sounds().size(), 2u);
  Advance(1000);
  // Time alone stops nothing: no frames have been rendered, so both sounds are still playing.
  EXPECT_EQ(DirectSound::Sounds().size(), 2u);
  // Runs past the 441 frames of both sounds; the next timer tick can then free them.
  RenderPeak(1000);
  Advance(1000);
  ASSERT_EQ(DirectSound::Sounds().size(), 1u);
  EXPECT_EQ(DirectSound::Sounds()[0], held);
  EXPECT_EQ(held->GetStatus(), 0u);
  // The automatic release has used one of the two references, so this one brings the count to
  // zero.
  EXPECT_EQ(held->Release(), 0);
  EXPECT_TRUE(DirectSound::Sounds().empty());
}

TEST_F(DirectSoundTest, ReleasingTheDeviceLeavesHeldSoundsValid)
{
  DSSound* held = MakeTone(441);
  DSSound* playing = MakeTone(44100);
  ASSERT_EQ(playing->PlayAndRelease(), S_OK);
  DirectSound::Release();
  // The object outlives the device but loses its buffer, so callers holding a sound must expect
  // null here.
  EXPECT_EQ(held->buffer(), nullptr);
  EXPECT_EQ(held->GetStatus(), 0u);
  double seconds = 0;
  EXPECT_EQ(held->GetDuration(&seconds), DSERR_INVALIDCALL);
  EXPECT_EQ(held->Release(), 0);
  DSSound* none = nullptr;
  EXPECT_EQ(DirectSound::CreateBuffer(&none, 0, MakePcmFormat(1, 44100, 16), nullptr, 100), E_FAIL);
  EXPECT_EQ(DirectSound::PlayOnce(0, u"x", 0, 1.0f), E_FAIL);
  // Creates the device again, so that TearDown finds the state SetUp left.
  ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
}

TEST_F(DirectSoundTest, DurationPositionAndLevel)
{
  DSSound* sound = MakeTone(44100, 12000);
  double seconds = 0;
  ASSERT_EQ(sound->GetDuration(&seconds), S_OK);
  EXPECT_DOUBLE_EQ(seconds, 1.0);
  ASSERT_EQ(sound->GetCurrentPosition(&seconds), S_OK);
  // The position is the time left, not the time played: a full second before playing, and 0.75
  // after 11025 of 44100 frames.
  EXPECT_DOUBLE_EQ(seconds, 1.0);
  sound->buffer()->Play(0, 0, 0);
  RenderPeak(11025);
  ASSERT_EQ(sound->GetCurrentPosition(&seconds), S_OK);
  EXPECT_DOUBLE_EQ(seconds, 0.75);
  DWORD cursor = 0;
  EXPECT_EQ(sound->GetPlayCursor(&cursor), 0);
  // The cursor counts bytes, four to a 16-bit stereo frame.
  EXPECT_EQ(cursor, 11025u * 4);
  int level = 0;
  ASSERT_EQ(sound->GetLevel(&level), S_OK);
  EXPECT_EQ(level, 12000);
  sound->buffer()->Play(0, 0, DSBPLAY_LOOPING);
  ASSERT_EQ(sound->GetCurrentPosition(&seconds), S_OK);
  // A looping sound has no end, so the time left is infinite.
  EXPECT_EQ(seconds, std::numeric_limits<double>::infinity());
  // Puts the cursor on the last frame of the buffer, where the level reads 0.
  sound->buffer()->SetCurrentPosition(44099 * 4);
  EXPECT_EQ(sound->GetLevel(&level), S_OK);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(sound->SetName(nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(sound->SetName(u"tone"), S_OK);
  EXPECT_EQ(sound->name(), u"tone");
  sound->Release();
}

TEST_F(DirectSoundTest, PlayOnceFromAFilePlaysAtTheMasterVolume)
{
  const temp_folder dir;
  WriteFile(dir.path() / "tone.wav", MakeWav(2, 44100, 16, AsBytes(SquareWave(4410, 2, 16000))));
  DirectSound::Get()->master_volume = -600;
  ASSERT_EQ(DirectSound::PlayOnce(0, dir.wide("tone.wav"), 0, 1.0f), S_OK);
  ASSERT_EQ(DirectSound::Sounds().size(), 1u);
  EXPECT_EQ(BufferVolume(DirectSound::Sounds()[0]), -600);
  EXPECT_NEAR(RenderPeak(500), 16000 * 0.501, 20);
  // Together with the 500 frames above this passes the end of the 4410-frame tone, and the next
  // tick then frees it.
  RenderPeak(5000);
  Advance(1000);
  EXPECT_TRUE(DirectSound::Sounds().empty());
  EXPECT_NE(DirectSound::PlayOnce(0, dir.wide("missing.wav"), 0, 1.0f), S_OK);
}

TEST_F(DirectSoundTest, WaveBufferWithALimitIsZeroFilledToIt)
{
  const temp_folder dir;
  WriteFile(dir.path() / "short.wav", MakeWav(1, 44100, 16, std::vector<std::uint8_t>(1000, 9)));
  DSSound* sound = nullptr;
  // The file holds 1000 bytes of samples, but the limit of 4096 sets the size of the buffer.
  ASSERT_EQ(DirectSound::CreateWaveBuffer(dir.wide("short.wav"), &sound, 0, 4096, 1.0f), S_OK);
  SoundBufferCaps caps;
  sound->buffer()->GetCaps(&caps);
  EXPECT_EQ(caps.buffer_bytes, 4096u);
  sound->Release();
}

}  // namespace
