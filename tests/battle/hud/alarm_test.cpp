// The alert and anacoustic overlays with their sounds, the shared sound
// mute and the fade-out service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "battle/hud/alarm_overlays.h"
#include "battle/hud/hud_sound.h"
#include "battle/hud/sound_fade.h"
#include "effects_world.h"
#include "foundation/utf_text.h"
#include "platform/sound_device.h"
#include "platform/timer_queue.h"
#include "runtime/widget/image_box.h"
#include "shell/volume_levels.h"

namespace {

using namespace tobiro::Interface;

// Each sound with the frame it started on.
struct alarm_recorder_t : hud_sound_t {
  void play(const std::u16string& id, float, std::vector<DSSound*>* channels) override
  {
    lines.push_back(u16_to_utf8(id) + " @" + std::to_string(*frame_number));
    // A null list means the caller does not want the channels. A given list is counted but left
    // empty, as no real sound is made.
    if (channels) ++collected;
  }
  const int* frame_number = nullptr;
  std::vector<std::string> lines;
  int collected = 0;
};

class Alarm : public effects_world::EffectsFixture {
 protected:
  Alarm() { sounds_played.frame_number = &frames; }
  void tick(int n = 1)
  {
    for (int i = 0; i < n; ++i) {
      // The count rises before the frame runs, so sounds of the first tick are logged as @1. A
      // tick is 0.125 seconds, which is exact in binary, so 16 ticks make exactly 2 seconds.
      ++frames;
      frame(0.125);
    }
  }
  int frames = 0;
  alarm_recorder_t sounds_played;
  scoped_install<hud_sound_t> sounds_installed{hud_sound(), sounds_played};
};

TEST_F(Alarm, ThePicturePulsesEveryFourAndAQuarterSecondsWhileHeld)
{
  cockpit.start_alert(*core);
  const std::shared_ptr<alert_t> alert = cockpit.alert.lock();
  ASSERT_TRUE(alert);
  // One round of the pulse. It fades in over 0.75 seconds, starts to fade out at 1.25 and takes
  // 1.5 seconds for that, so at 2.0 half is left. It rests from 2.75 and begins again at 4.25.
  const struct {
    double at;
    int state;
    double alpha;
  } steps[] = {{0.375, override_image_t::fading_in, 0.5}, {0.75, override_image_t::shown, 1.0},
               {1.25, override_image_t::fading_out, 1.0}, {2.0, override_image_t::fading_out, 0.5},
               {2.75, override_image_t::pause, 0.0},      {4.25, override_image_t::fading_in, 0.0}};
  double now = 0.0;
  for (const auto& s : steps) {
    // The table holds absolute times while a frame takes the time passed, hence the difference to
    // the previous row.
    frame(s.at - now);
    now = s.at;
    EXPECT_EQ(alert->state, s.state) << s.at;
    EXPECT_DOUBLE_EQ(alert->image->alpha(), s.alpha) << s.at;
  }
}

TEST_F(Alarm, TheAlarmSoundsOnceAfterATenthAndTheSirenEveryTwelveSecondsWhileHeld)
{
  cockpit.start_alert(*core);
  // The second start must add nothing: the alarm sound is expected only once below.
  cockpit.start_alert(*core);
  tick(16);
  // Frame 1 ends at 0.125 seconds, the first past a tenth, and frame 16 at 2 seconds. The next
  // siren is due 12 seconds, or 96 ticks, later, at frame 112.
  EXPECT_EQ(sounds_played.lines, (std::vector<std::string>{"ef026 @1", "sc700 @16"}));
  EXPECT_EQ(sounds_played.collected, 1);
  tick(96);
  EXPECT_EQ(sounds_played.lines.back(), "sc700 @112");
  EXPECT_EQ(sounds_played.lines.size(), 3u);
}

TEST_F(Alarm, AnAlertEndedEarlyStillSoundsItsAlarmButNoSiren)
{
  cockpit.start_alert(*core);
  const std::weak_ptr<alert_t> alert = cockpit.alert;
  alert.lock()->held = false;
  alert.lock()->release();
  // Nineteen ticks pass frame 16, where a held alert sounds its siren. The overlay still exists at
  // 2.375 seconds and is gone one tick later, at 2.5.
  tick(19);
  EXPECT_EQ(sounds_played.lines, (std::vector<std::string>{"ef026 @1"}));
  ASSERT_FALSE(alert.expired());
  tick();
  EXPECT_TRUE(alert.expired());
}

class SoundFade : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetSoundRenderWithoutDevice(true);
    // The clock captures the fixture, so TearDown has to take it out again before the fixture is
    // destroyed.
    SetTimerQueueClock([this] { return now_; });
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  }
  void TearDown() override
  {
    DirectSound::Release();
    SetTimerQueueClock(nullptr);
    SetSoundRenderWithoutDevice(false);
  }
  // A playing looped tone at the volume; one reference, the caller's.
  DSSound* playing(LONG volume)
  {
    // One second of mono 8-bit sound. It is played looped, so it does not end by itself while a
    // fade is being watched.
    const std::vector<std::uint8_t> pcm(44100, 0x40);
    DSSound* sound = nullptr;
    EXPECT_EQ(DirectSound::CreateBuffer(&sound, 0, MakePcmFormat(1, 44100, 8), pcm.data(), DWORD(pcm.size())), S_OK);
    sound->SetVolume(volume);
    sound->buffer()->Play(0, 0, DSBPLAY_LOOPING);
    return sound;
  }
  void tick()
  {
    now_ += 100;
    PumpTimerQueue();
  }
  std::uint64_t now_ = 1000;
};

// Each step takes a tenth of the gain off what the volume, truncated
// toward full, gives back; so a full-volume channel is at about -90 dB
// after the tenth step and stops on the eleventh.
TEST_F(SoundFade, AChannelFadesToSilenceInTenthsOfItsGain)
{
  DSSound* loud = playing(0);
  DSSound* quiet = playing(-2000);
  std::vector<DSSound*> group{loud, quiet};
  start_sound_fade(group);
  // The fade takes over the channels and empties the caller's list. The test releases nothing
  // itself, yet no sound is left at the end.
  EXPECT_TRUE(group.empty());
  EXPECT_EQ(DirectSound::Sounds().size(), 2u);
  LONG last = 0;
  for (int i = 1; i <= 10; ++i) {
    tick();
    // A volume of -2000 is -20 dB, a gain of about a tenth, so the quiet channel has little to
    // lose and is gone by the third tick, while the loud one lasts through all ten.
    ASSERT_EQ(DirectSound::Sounds().size(), i < 3 ? 2u : 1u) << i;
    EXPECT_LT(loud->volume(), last);
    last = loud->volume();
  }
  EXPECT_EQ(loud->volume(), -8989);
  // The level is read from the DirectSound buffer too, so the fade must have reached the device
  // buffer and not just the wrapper's own value.
  EXPECT_EQ(loud->buffer()->GetVolume(&last), S_OK);
  EXPECT_EQ(last, -8989);
  tick();
  EXPECT_TRUE(DirectSound::Sounds().empty());
  EXPECT_EQ(sound_fades_running(), 0u);
}

TEST_F(SoundFade, AChannelThatStoppedIsLetGoAtTheNextTick)
{
  DSSound* sound = playing(0);
  // The null entry checks that a group may hold empty places.
  std::vector<DSSound*> group{sound, nullptr};
  start_sound_fade(group);
  sound->Stop();
  tick();
  EXPECT_TRUE(DirectSound::Sounds().empty());
  EXPECT_EQ(sound_fades_running(), 0u);
}

TEST_F(Alarm, TheMuteSilencesEffectsAtOnceAndFadesTheMusicOutAndBack)
{
  cockpit.start_anacoustic(*core);
  cockpit.start_anacoustic(*core);
  const std::weak_ptr<anacoustic_t> anacoustic = cockpit.anacoustic;
  ASSERT_TRUE(anacoustic.lock()->mute);
  // After a tenth of a second effects are already silent, while the music is still on its way down
  // and reaches 0 only after the longer frame.
  frame(0.1);
  EXPECT_EQ(ApplySeVolume(10000), 0);
  EXPECT_TRUE(GetMultiplierState().music_active);
  frame(1.0);
  EXPECT_EQ(GetMusicVolumeLevel(), 0);

  anacoustic.lock()->held = false;
  anacoustic.lock()->release();
  // Half a second after the release effects are back in full, but the music is still rising, so
  // its multiplier stays active until the second half has passed.
  frame(0.5);
  EXPECT_EQ(ApplySeVolume(10000), 10000);
  EXPECT_GT(GetMusicVolumeLevel(), 0);
  EXPECT_TRUE(GetMultiplierState().music_active);
  frame(0.5);
  EXPECT_FALSE(GetMultiplierState().music_active);
  EXPECT_FALSE(GetMultiplierState().sound_effect_active);
}

TEST_F(Alarm, TheMuteIsSharedUntilItsLastHolderLetsGo)
{
  cockpit.start_anacoustic(*core);
  auto other_core = tobiro::pre_shared::make<battle_kit::stage_core_t>(nullptr);
  anacoustic_t& first = *cockpit.anacoustic.lock();
  // The second overlay is started on a core of its own and not through the cockpit, so two holders
  // exist at once.
  const std::shared_ptr<anacoustic_t> second = tobiro::pre_shared::make<anacoustic_t>(*other_core);
  second->start(*other_core);
  EXPECT_EQ(first.mute, second->mute);
  first.release();
  // Two seconds are longer than the mute needed to lift in the test above, so the silence that
  // remains is due to the second holder.
  frame(2.0);
  EXPECT_EQ(ApplySeVolume(10000), 0);
  second->release();
  frame(0.1);
  frame(1.0);
  EXPECT_FALSE(GetMultiplierState().sound_effect_active);
}

}  // namespace
