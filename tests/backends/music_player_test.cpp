/*
 * Tests music streaming and the music window with no sound device and with a clock the tests move
 * by hand. The first tests own a MusicStream and call Start, Render and Step themselves, then read
 * samples out of its buffer. The later ones send messages to the music window, whose streaming
 * thread makes the sound, so they wait for it and take SoundLock before looking at the shared
 * sound list. Timers such as the fade fire when a test pumps the queue after moving the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "backends/direct_sound.h"
#include "backends/music_player.h"
#include "backends/music_stream.h"
#include "backends/sound_startup.h"
#include "platform/timer_queue.h"
#include "sound_fixtures.h"
#include "support/data_name_cases.h"
#include "support/temp_folder.h"

namespace {

using namespace sound_fixtures;

// 16-bit stereo samples: frame i holds first + i % 20000 when ramp, else
// `first` then `value`.
std::vector<std::uint8_t> Track(std::size_t bytes, std::int16_t first, std::int16_t value, bool ramp = false)
{
  std::vector<std::int16_t> samples(bytes / 2, value);
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (ramp) samples[i] = static_cast<std::int16_t>(first + (i / 2) % 20000);
  // Both channels of frame 0 are marked, so a reader can tell the start of a track from its body.
  // `bytes` must be at least 4.
  samples[0] = samples[1] = first;
  return MakeWav(2, 44100, 16, AsBytes(samples));
}

std::int16_t SampleAt(DSSound* sound, DWORD offset)
{
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  // Locking the entire buffer makes `offset` count from the buffer's start, wherever the cursors
  // are. Unlock reports 0 bytes since nothing was written.
  EXPECT_EQ(sound->buffer()->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), S_OK);
  std::int16_t s = 0;
  std::memcpy(&s, static_cast<const std::uint8_t*>(p1) + offset, 2);
  sound->buffer()->Unlock(p1, 0, p2, 0);
  return s;
}

class MusicTest : public testing::Test {
 protected:
  // Rendering without a device has to be switched on before Initialize. Both clocks read the same
  // now_, so timers and elapsed time agree.
  void SetUp() override
  {
    SetSoundRenderWithoutDevice(true);
    SetTimerQueueClock([this] { return now_; });
    SetMusicClock([this] { return static_cast<std::uint32_t>(now_); });
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  }
  void TearDown() override
  {
    // The window goes before DirectSound, whose sounds it plays. The clocks are cleared because
    // their lambdas hold this fixture, which is about to be destroyed.
    DestroyMusicWindow();
    DirectSound::Release();
    SetMusicClock(nullptr);
    SetTimerQueueClock(nullptr);
    SetSoundRenderWithoutDevice(false);
  }

  std::u16string Put(const std::string& name, const std::vector<std::uint8_t>& bytes)
  {
    WriteFile(folder_.path() / name, bytes);
    return folder_.wide(name);
  }

  // `bytes` is in 16-bit stereo, 4 bytes a frame, to match buffer offsets. The mixed output is
  // thrown away; the point is to move the play cursor.
  void Render(DWORD bytes)
  {
    std::vector<std::int16_t> out(bytes / 2);
    DirectSound::Get()->device()->Render(out.data(), bytes / 4);
  }

  // Pumps once per call, so a test that counts timer ticks advances by one interval at a time.
  void Advance(std::uint64_t ms)
  {
    now_ += ms;
    PumpTimerQueue();
  }

  // The one music sound once the streaming thread has made it.
  DSSound* WaitForMusic()
  {
    // Waits in real time, up to 5 seconds, because the streaming thread doesn't run on now_.
    for (int i = 0; i < 500 && !MusicRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    return DirectSound::Sounds().size() == 1 ? DirectSound::Sounds()[0] : nullptr;
  }

  LONG VolumeOf(DSSound* sound)
  {
    // Starts at 1, which no DirectSound volume can be (they run from -10000 to 0), so a failed
    // read can't pass for full volume.
    LONG v = 1;
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    sound->buffer()->GetVolume(&v);
    return v;
  }

  temp_folder folder_;
  std::uint64_t now_ = 100000;
};

TEST_F(MusicTest, ShortTracksSitWholeInTheirBuffer)
{
  const std::u16string path = Put("short.wav", Track(200000, 5, 7));
  for (int mode : {kMusicOnce, kMusicLoop}) {
    MusicStream stream(path, mode);
    ASSERT_TRUE(stream.Start(10000, false));
    SoundBufferCaps caps;
    stream.sound()->buffer()->GetCaps(&caps);
    // The buffer is exactly as long as the data, so playing on needs no refill and byte 0 still
    // holds the track's first sample after a Step.
    EXPECT_EQ(caps.buffer_bytes, 200000u);
    EXPECT_EQ(stream.sound()->GetStatus(),
              mode == kMusicOnce ? DSBSTATUS_PLAYING : DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Render(40000);
    EXPECT_TRUE(stream.Step());
    EXPECT_EQ(SampleAt(stream.sound(), 0), 5);
  }
}

TEST_F(MusicTest, IntroPlaysOnceThenTheLoopPartRepeats)
{
  const std::u16string intro = Put("bgm01a.wav", Track(100000, 1111, 1000));
  Put("bgm01b.wav", Track(60000, 2222, 2000));
  const std::u16string alone = Put("solo01a.wav", Track(100000, 1111, 1000));
  EXPECT_EQ(MusicStream::LoopPartPath(intro), folder_.wide("bgm01b.wav"));
  // With a loop part, its 60000 bytes follow the 100000-byte intro and repeat, so 100000 and
  // 160000 both hold its first sample, 2222. Without one the intro itself repeats: 100000 is its
  // start again (1111), and 160000 lies 60000 bytes into that copy (1000).
  const struct {
    const std::u16string* path;
    std::int16_t at_100000;
    std::int16_t at_160000;
  } cases[] = {{&intro, 2222, 2222}, {&alone, 1111, 1000}};
  for (const auto& c : cases) {
    MusicStream stream(*c.path, kMusicIntroThenLoop);
    ASSERT_TRUE(stream.Start(10000, false));
    EXPECT_EQ(stream.sound()->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    ASSERT_TRUE(stream.Step());
    EXPECT_EQ(SampleAt(stream.sound(), 0), 1111);
    EXPECT_EQ(SampleAt(stream.sound(), 99996), 1000);
    EXPECT_EQ(SampleAt(stream.sound(), 100000), c.at_100000);
    EXPECT_EQ(SampleAt(stream.sound(), 160000), c.at_160000);
  }
}

TEST_F(MusicTest, LongTracksStreamThroughTheRing)
{
  // 400000 bytes is 100000 frames, more than the 262144-byte ring can hold.
  const std::u16string path = Put("long.wav", Track(400000, 100, 0, true));
  // Frame f of the file holds 100 + f % 20000; the ring is refilled behind the cursor.
  const struct {
    int mode;
    std::int16_t after_the_end[2];
  } cases[] = {{kMusicOnce, {0, 0}}, {kMusicLoop, {100, 101}}};
  for (const auto& c : cases) {
    MusicStream stream(path, c.mode);
    ASSERT_TRUE(stream.Start(10000, false));
    // The cursor moves to 100000, so Step may overwrite ring bytes 0 to 99999 with file bytes
    // 262144 to 362143. Ring byte 0 becomes frame 65536, or 100 + 5536.
    Render(100000);
    ASSERT_TRUE(stream.Step());
    EXPECT_EQ(SampleAt(stream.sound(), 0), 100 + (262144 / 4) % 20000);
    EXPECT_EQ(SampleAt(stream.sound(), 99996), 100 + (362140 / 4) % 20000);
    // This brings the total to 262144, one full lap. Step then fills from 100000 onwards with the
    // last 37856 file bytes, which end at ring offset 137856. Beyond that comes silence when
    // played once, or frames 0 and 1 when looping.
    Render(162144);
    ASSERT_TRUE(stream.Step());
    EXPECT_EQ(SampleAt(stream.sound(), 100000), 100 + (362144 / 4) % 20000);
    EXPECT_EQ(SampleAt(stream.sound(), 137856 - 4), 100 + (399996 / 4) % 20000);
    EXPECT_EQ(SampleAt(stream.sound(), 137856), c.after_the_end[0]);
    EXPECT_EQ(SampleAt(stream.sound(), 137856 + 4), c.after_the_end[1]);
    EXPECT_EQ(SampleAt(stream.sound(), 0), 100 + (262144 / 4) % 20000);
  }
}

TEST_F(MusicTest, TheSameTrackInAnotherCaseIsIgnored)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  const std::u16string first = Put("Theme.wav", Track(200000, 1, 1));
  const std::u16string second = Put("other.wav", Track(200000, 2, 2));
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(first.c_str()));
  DSSound* playing = WaitForMusic();
  ASSERT_NE(playing, nullptr);
  // Ids are compared rather than pointers alone, since a new sound could be given the address of a
  // freed one.
  const int id = playing->id();
  std::u16string shouted = first;
  // Raises ASCII letters across the whole path, folder included.
  for (char16_t& c : shouted) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(shouted.c_str()));
  ASSERT_EQ(WaitForMusic(), playing);
  EXPECT_EQ(playing->id(), id);
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(second.c_str()));
  DSSound* next = WaitForMusic();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->id(), id);
  // No wait follows: the track has to be gone by the time Send returns.
  MusicWindow()->Send(kMusicStop, 0, 0);
  EXPECT_FALSE(MusicRunning());
  EXPECT_TRUE(DirectSound::Sounds().empty());
}

TEST_F(MusicTest, APathNamingThePlayingTrackAsADataNameIsIgnored)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  // Searches by id under the lock, so it works even after the sound has been destroyed.
  const auto has_sound = [](int id) {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    return std::any_of(DirectSound::Sounds().begin(), DirectSound::Sounds().end(),
                       [&](DSSound* s) { return s->id() == id; });
  };
  for (const data_name_case& c : data_name_cases) {
    const std::string a = utf8_ansi_code_page::narrow(c.a) + ".wav";
    SCOPED_TRACE(a);
    // Just the file for `a` is written. When `b` counts as another name, the playing track stops
    // and `b` has no file written here to replace it.
    WriteFile(folder_.path() / a, Track(20000, 1, 1));
    const std::u16string playing_path = folder_.wide() + u"/" + std::u16string(c.a) + u".wav";
    const std::u16string asked_path = folder_.wide() + u"/" + std::u16string(c.b) + u".wav";
    MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(playing_path.c_str()));
    DSSound* playing = WaitForMusic();
    ASSERT_NE(playing, nullptr);
    const int id = playing->id();
    // Another name stops the track before it tries its own file.
    MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(asked_path.c_str()));
    EXPECT_EQ(has_sound(id), c.same);
    MusicWindow()->Send(kMusicStop, 0, 0);
  }
}

TEST_F(MusicTest, FadeStepsEveryFiftyMillisecondsAndStopRestoresItsTarget)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  // The temporary path string lives until Send returns, so the pointer must not be used after
  // that.
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(Put("a.wav", Track(20000, 1, 1)).c_str()));
  DSSound* sound = WaitForMusic();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(VolumeOf(sound), 0);
  // 1000 ms in 50 ms steps is 20 ticks, each taking 500 off 10000: 0.95 after the first tick and 0
  // after the twentieth, when the timer removes itself.
  ASSERT_EQ(FadeMusic(1000, 0), kMusicFadeTimer);
  for (int tick = 1; tick <= 20; ++tick) {
    Advance(50);
    ASSERT_EQ(VolumeOf(sound), VolumeToAttenuation((10000 - 500 * tick) / 10000.0)) << tick;
  }
  EXPECT_FALSE(QueuedTimerExists(MusicWindow(), kMusicFadeTimer));

  MusicWindow()->Send(kMusicVolume, 10000, 0);
  // From 10000 to 2000 each tick takes 400, so five ticks reach 8000, or 0.8. Stopping there drops
  // the timer and jumps to the target, which is why the next track starts at 0.2.
  FadeMusic(1000, 2000);
  for (int tick = 0; tick < 5; ++tick) Advance(50);
  EXPECT_EQ(VolumeOf(sound), VolumeToAttenuation(0.8));
  StopMusic();
  EXPECT_FALSE(QueuedTimerExists(MusicWindow(), kMusicFadeTimer));
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(Put("b.wav", Track(20000, 1, 1)).c_str()));
  DSSound* next = WaitForMusic();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(VolumeOf(next), VolumeToAttenuation(0.2));
}

TEST_F(MusicTest, ElapsedTimeCountsPlaybackAndReadsZeroWhilePaused)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  EXPECT_EQ(MusicWindow()->Send(kMusicElapsed, 0, 0), 0);
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(Put("a.wav", Track(20000, 1, 1)).c_str()));
  DSSound* sound = WaitForMusic();
  ASSERT_NE(sound, nullptr);
  // Moves the clock without pumping the queue; elapsed time is worked out from the clock when
  // asked.
  now_ += 3000;
  EXPECT_EQ(MusicWindow()->Send(kMusicElapsed, 0, 0), 3000);
  PauseMusic(true);
  EXPECT_EQ(sound->GetStatus(), 0u);
  EXPECT_EQ(MusicWindow()->Send(kMusicElapsed, 0, 0), 0);
  // Time spent paused still counts: 3000 before the pause plus 1000 during it reads as 4000 after
  // resuming.
  now_ += 1000;
  PauseMusic(false);
  EXPECT_EQ(sound->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(MusicWindow()->Send(kMusicElapsed, 0, 0), 4000);
  StopMusic();
  EXPECT_EQ(MusicWindow()->Send(kMusicElapsed, 0, 0), 0);
}

TEST_F(MusicTest, PauseStopsEverySoundAndResumePlaysTheLoopsAndTheMusic)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(Put("a.wav", Track(20000, 1, 1)).c_str()));
  DSSound* music = WaitForMusic();
  ASSERT_NE(music, nullptr);
  const std::vector<std::uint8_t> pcm = AsBytes(SquareWave(4410, 2, 100));
  DSSound* loop = nullptr;
  DSSound* once = nullptr;
  for (DSSound** s : {&loop, &once})
    ASSERT_EQ(DirectSound::CreateBuffer(s, 0, MakePcmFormat(2, 44100, 16), pcm.data(), static_cast<DWORD>(pcm.size())),
              S_OK);
  loop->buffer()->Play(0, 0, DSBPLAY_LOOPING);
  once->buffer()->Play(0, 0, 0);

  PauseSound(true);
  EXPECT_EQ(loop->GetStatus(), 0u);
  EXPECT_EQ(once->GetStatus(), 0u);
  EXPECT_EQ(music->GetStatus(), 0u);
  PauseSound(false);
  EXPECT_EQ(loop->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // A sound played once is not restarted by resuming; those that were looping are.
  EXPECT_EQ(once->GetStatus(), 0u);
  EXPECT_EQ(music->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  loop->Release();
  once->Release();
}

TEST_F(MusicTest, NoWindowWithoutASoundDeviceAndNoTrackWithoutAFile)
{
  ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
  const std::u16string missing = folder_.wide("missing.wav");
  MusicWindow()->Send(kMusicPlay, kMusicLoop, reinterpret_cast<LPARAM>(missing.c_str()));
  // Nothing signals a failed start, so this gives the streaming thread at least 100 ms in which it
  // could wrongly have begun.
  for (int i = 0; i < 50; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(MusicRunning());
  EXPECT_TRUE(DirectSound::Sounds().empty());
  // TearDown makes these two calls again, so both must bear being repeated.
  DestroyMusicWindow();
  DirectSound::Release();
  EXPECT_EQ(CreateMusicWindow(nullptr), nullptr);
  EXPECT_EQ(FadeMusic(1000, 0), 0u);
}

}  // namespace
