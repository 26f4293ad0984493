// A sound output mixed only on request, the music window, full volumes, a
// settings store of its own and a fresh Lua state with the script package,
// for the tests of the scenario's sound commands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include <unistd.h>

#include "backends/direct_sound.h"
#include "backends/music_player.h"
#include "backends/sound_fixtures.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "platform/timer_queue.h"
#include "script/lua_test_state.h"
#include "script/message/back_voices.h"
#include "script/message/sound_channels.h"
#include "script/message/voice_characters.h"
#include "script/message/voices.h"
#include "script/replay_state.h"
#include "script/scene/sound_commands.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "support/script_api_install.h"
#include "shell/settings.h"
#include "shell/volume_levels.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

inline fs::path ProgramFolder() { return fs::path(program_folder()); }

class SoundTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    SetSoundRenderWithoutDevice(true);
    SetTimerQueueClock([this] { return now_; });
    SetMusicClock([this] { return static_cast<std::uint32_t>(now_); });
    setenv("GAME_USER_ROOT", user_root_.path().c_str(), 1);
    init_path_tables(u"maker\\product");
    LoadCharacterVoiceSettings();
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
    ASSERT_NE(CreateMusicWindow(nullptr), nullptr);
    using namespace settings;
    MasterVolume = SoundVolume = MusicVolume = VoiceVolume = BackVolume = 100;
    MasterMute = SoundMute = MusicMute = VoiceMute = BackMute = 0;
    ComputeOutputLevels();
    ScriptVariables().clear();
    GetReplayState() = {};
    // Other processes' tests run beside this one: its files carry the
    // process id, its music track a number of its own.
    tag_ = "t" + std::to_string(::getpid()) + "_";
    lua_ = std::make_unique<LuaTestState>();
  }
  void TearDown() override
  {
    lua_.reset();
    StopSceneSounds();
    StopAllVoices();
    BackVoicePlayers().clear();
    DestroyMusicWindow();
    StoreSystemFlagValue(MsgSkipFlag, 0);
    GetReplayState() = {};
    ScriptVariables().clear();
    DirectSound::Release();
    // Without an output the limit waits for the next one: cleared here, it
    // does not reach the next test's output.
    SetChannelVolumeLimit(0);
    SetMusicClock(nullptr);
    SetTimerQueueClock(nullptr);
    SetSoundRenderWithoutDevice(false);
    for (const fs::path& f : written_) fs::remove(f);
  }

  // A tone of the given amplitude as a sound effect; returns its name.
  std::string Effect(const std::string& name, std::int16_t amplitude)
  {
    Write(ProgramFolder() / "sound" / (tag_ + name + ".wav"), amplitude, 400);
    return tag_ + name;
  }
  // A spoken line of a character: the prefix, then a name of this test's.
  std::u16string Voice(const std::string& prefix, const std::string& name, std::int16_t amplitude,
                       std::size_t frames = 4410)
  {
    const std::string file = prefix + tag_ + name;
    Write(ProgramFolder() / "voice" / (file + ".wav"), amplitude, frames);
    return std::u16string(file.begin(), file.end());
  }
  void Track(int number, std::int16_t amplitude)
  {
    char file[16];
    std::snprintf(file, sizeof file, "bgm%02da.wav", number);
    Write(ProgramFolder() / "music" / file, amplitude, 20000);
  }
  void Write(const fs::path& path, std::int16_t amplitude, std::size_t frames)
  {
    using namespace sound_fixtures;
    WriteFile(path, MakeWav(2, 44100, 16, AsBytes(SquareWave(frames, 2, amplitude))));
    written_.push_back(path);
  }

  std::string Run(const std::string& code) { return lua_->Run(code); }

  // The loudest sample of the next frames of the mix.
  int Loudest(std::uint32_t frames = 200)
  {
    std::vector<std::int16_t> out(2 * frames);
    DirectSound::Get()->device()->Render(out.data(), frames);
    int loudest = 0;
    for (std::int16_t s : out) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
  }
  bool WaitForMusic()
  {
    for (int i = 0; i < 500 && !MusicRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return MusicRunning();
  }
  LONG MusicAttenuation()
  {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    for (DSSound* s : DirectSound::Sounds())
      if (IsMusicSound(s)) {
        LONG v = 1;
        s->buffer()->GetVolume(&v);
        return v;
      }
    return 1;
  }
  void Advance(std::uint64_t ms)
  {
    for (std::uint64_t t = 0; t < ms; t += 10) {
      now_ += 10;
      PumpTimerQueue();
    }
  }

  temp_folder user_root_;
  std::unique_ptr<LuaTestState> lua_;
  std::string tag_;
  std::vector<fs::path> written_;
  std::uint64_t now_ = 100000;
  const scoped_settings kept_;
};
