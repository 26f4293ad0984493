/*
 * Runs the scenario's sound, music and movie commands as Lua source and checks them by what can be
 * heard and by the state they leave. Time moves in two separate ways: Advance steps the clock and
 * the timer queue, which carry the fades and free finished sounds, while Loudest renders the next
 * frames and so moves the playing sounds on. Music may start after its command has returned, so
 * WaitForMusic comes before a look at its level. The last test does the same from a script file
 * run by the engine.
 */
#include <gtest/gtest.h>

#include "script/script_engine.h"
#include "script/null_script_services.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_services.h"
#include "shell/process.h"
#include "sound_test_fixture.h"

namespace {

// The empty result means that the command neither returned a value nor raised an error. The tone
// has an amplitude of 8000, so a peak above 7000 shows it at nearly full level.
TEST_F(SoundTest, PlayingTrackIsNotRestartedAndZeroStops)
{
  Track(91, 8000);
  EXPECT_EQ(Run("_playmusic(91, 1, 100)"), "");
  EXPECT_EQ(GetScriptVariable("MusicNo"), 91);
  ASSERT_TRUE(WaitForMusic());
  EXPECT_GT(Loudest(), 7000);

  // Stopped behind the scenario's back: the same track again changes nothing.
  MusicWindow()->Send(kMusicStop, 0, 0);
  // The window message went past the script command, which still takes 91 as the current track.
  // Asking for it again therefore starts nothing.
  Run("_playmusic(91, 1, 100)");
  EXPECT_FALSE(MusicRunning());
  EXPECT_EQ(Loudest(), 0);

  // A forced restart plays it again, at the volume asked for.
  SetMusicForceRestart(true);
  Run("_playmusic(91, 1, 50)");
  ASSERT_TRUE(WaitForMusic());
  // Volumes are percentages in the scripts and fractions here: 50 becomes 0.5.
  EXPECT_EQ(MusicAttenuation(), VolumeToAttenuation(0.5));

  // Track 0 is a stop, with the same end state as _stopmusic: no music running and MusicNo at 0.
  Run("_playmusic(0, 0, 100)");
  EXPECT_FALSE(MusicRunning());
  EXPECT_EQ(GetScriptVariable("MusicNo"), 0);
  Run("_playmusic(91, 1, 100) _stopmusic()");
  EXPECT_FALSE(MusicRunning());
  EXPECT_EQ(GetScriptVariable("MusicNo"), 0);
}

// Attenuation is 0 at full volume and negative below it. A fade to 10 over one second lies between
// the two ends after 500 ms and has arrived after 1100 ms.
TEST_F(SoundTest, VolumeFadesTheMusicAtOnceWhileSkipping)
{
  Track(92, 8000);
  Run("_playmusic(92, 1, 100)");
  ASSERT_TRUE(WaitForMusic());
  EXPECT_EQ(MusicAttenuation(), 0);
  Run("_volume(10, 1)");
  Advance(500);
  EXPECT_LT(MusicAttenuation(), 0);
  EXPECT_GT(MusicAttenuation(), VolumeToAttenuation(0.1));
  Advance(600);
  EXPECT_EQ(MusicAttenuation(), VolumeToAttenuation(0.1));

  StoreSystemFlagValue(MsgSkipFlag, 1);
  // The fade asks for ten seconds, yet with the skip flag set it is complete within 50 ms.
  Run("_volume(100, 10)");
  Advance(50);
  EXPECT_EQ(MusicAttenuation(), 0);
}

// An alias names one sound at a time, and both 1 and -1 as the last argument make it loop. The
// second call must free the first sound, not merely silence it, or the list would hold two.
TEST_F(SoundTest, ALoopUnderAnAliasReplacesTheEarlierSoundOfThatAlias)
{
  const std::string quiet = Effect("quiet", 3000);
  const std::string loud = Effect("loud", 12000);
  Run("_playsound('" + quiet + "', 'amb', 100, 1)");
  EXPECT_EQ(Loudest(), 3000);
  Run("_playsound('" + loud + "', 'amb', 100, -1)");
  EXPECT_EQ(Loudest(), 12000);
  ASSERT_EQ(LoopingSounds().size(), 1u);
  EXPECT_EQ(LoopingSounds()[0].name, std::u16string(loud.begin(), loud.end()));
  EXPECT_EQ(LoopingSounds()[0].alias, u"amb");
  EXPECT_EQ(DirectSound::Sounds().size(), 1u) << "the replaced sound is freed";
  // Still playing after many rounds of its 400 frames: it loops.
  Loudest(4000);
  EXPECT_EQ(Loudest(), 12000);

  Run("_stopsound('amb')");
  EXPECT_EQ(Loudest(), 0);
  EXPECT_TRUE(LoopingSounds().empty());
  EXPECT_TRUE(DirectSound::Sounds().empty());

  // A stopped one-shot is out of reach of its alias while its finish watch
  // still holds it: a fade reaches the new sound of the alias.
  Run("_playsound('" + quiet + "', 'x', 100, 0) _stopsound('x') _playsound('" + loud + "', 'x', 100, 0)");
  // The stopped quiet sound still stands first in the list, so the new one is at index 1. A fade
  // that took the first sound with alias 'x' would reach the wrong one.
  ASSERT_EQ(DirectSound::Sounds().size(), 2u);
  DSSound* replacing = DirectSound::Sounds()[1];
  Run("_fadesound('x', 50, 0.5)");
  // Long enough for both timers: the half-second fade ends and the finish watch frees the stopped
  // sound.
  Advance(1100);
  ASSERT_EQ(DirectSound::Sounds().size(), 1u);
  // The volume of a sound is the percentage times 100, less 10000: 50 gives -5000 and 100 gives 0.
  EXPECT_EQ(replacing->volume(), 5000 - 10000);
  // Rendering 800 frames takes the 400-frame tone past its end. Only then can the watch, driven by
  // the clock below, find it finished and free it.
  Loudest(800);
  Advance(1000);
  EXPECT_TRUE(DirectSound::Sounds().empty());

  Run("_playsound('" + quiet + "', 'a', 100, 1) _playsound('" + loud + "', '', 100, 1)");
  EXPECT_EQ(LoopingSounds().size(), 2u);
  // An empty alias stops every sound, the one named 'a' included. _fadesound treats an empty alias
  // differently and fades nothing.
  Run("_stopsound('')");
  EXPECT_EQ(Loudest(), 0);
  EXPECT_TRUE(DirectSound::Sounds().empty());
}

// The first 200 frames are heard and the next 400 run past the end of the tone. The sound object
// outlives its last sample until the timer queue runs, so the list is checked after Advance.
TEST_F(SoundTest, OneShotEffectsPlayOnceAndFreeThemselves)
{
  const std::string tone = Effect("tone", 9000);
  Run("_playsound('" + tone + "', '', 50, 0)");
  ASSERT_EQ(DirectSound::Sounds().size(), 1u);
  EXPECT_EQ(DirectSound::Sounds()[0]->volume(), 5000 - 10000);
  EXPECT_GT(Loudest(), 0);
  Loudest(400);
  EXPECT_EQ(Loudest(), 0);
  Advance(1000);
  EXPECT_TRUE(DirectSound::Sounds().empty());
  EXPECT_TRUE(LoopingSounds().empty());
}

TEST_F(SoundTest, DuringAReplayOnlyLoopsStartAndMusicIsRemembered)
{
  const std::string tone = Effect("tone", 9000);
  // The flag is set by hand, without a replay running; the fixture's TearDown clears it.
  GetReplayState().replaying = 1;
  // One-shots are dropped with an alias as well as without one. Only the loop below makes a sound.
  Run("_playsound('" + tone + "', '', 100, 0) _playsound('" + tone + "', 'once', 100, 0)");
  EXPECT_TRUE(DirectSound::Sounds().empty());
  Run("_playsound('" + tone + "', 'amb', 100, -1)");
  EXPECT_EQ(Loudest(), 9000);
  EXPECT_EQ(LoopingSounds().size(), 1u);

  Track(93, 8000);
  // Music is noted down instead of played. _volume changes just the volume of that note, from 80
  // to 30; its own fade of 1 doesn't replace the 2 given with the track.
  Run("_playmusic(93, 2, 80) _volume(30, 1)");
  EXPECT_FALSE(MusicRunning());
  EXPECT_EQ(GetScriptVariable("MusicNo"), 0);
  EXPECT_EQ(GetReplayState().pending_music.track, 93);
  EXPECT_EQ(GetReplayState().pending_music.fade, 2);
  EXPECT_EQ(GetReplayState().pending_music.volume, 30);
  // MusicNo stayed 0 above, so it is set here to show that _stopmusic clears it during a replay
  // along with the remembered track.
  SetScriptVariable("MusicNo", 93);
  Run("_stopmusic()");
  EXPECT_EQ(GetReplayState().pending_music.track, 0);
  EXPECT_EQ(GetScriptVariable("MusicNo"), 0);
}

// Muting effects alone and muting everything must give the same result: neither a loop nor a
// one-shot is created, and the loop isn't listed either.
TEST_F(SoundTest, SilentEffectVolumeCreatesNoBuffer)
{
  const std::string tone = Effect("tone", 9000);
  for (auto mute : {&settings::SoundMute, &settings::MasterMute}) {
    *mute = 1;
    // The output levels are worked out from the settings, so a changed mute has no effect until
    // this call. Clearing the mute needs none here, since the next round or the next SetUp
    // computes them again.
    ComputeOutputLevels();
    Run("_playsound('" + tone + "', 'amb', 100, 1) _playsound('" + tone + "', '', 100, 0)");
    EXPECT_TRUE(DirectSound::Sounds().empty());
    EXPECT_TRUE(LoopingSounds().empty());
    *mute = 0;
  }
}

TEST_F(SoundTest, FadeSoundFadesOnlyTheNamedPlayingSound)
{
  const std::string tone = Effect("tone", 9000);
  Run("_playsound('" + tone + "', 'amb', 100, 1) _playsound('" + tone + "', '', 100, 1)");
  ASSERT_EQ(LoopingSounds().size(), 2u);
  // Loops are listed in the order they were started, so index 0 is 'amb' and index 1 the one
  // without an alias.
  DSSound* named = LoopingSounds()[0].sound;
  DSSound* unnamed = LoopingSounds()[1].sound;
  // An unknown alias, an empty one and nil match nothing. The unnamed loop in particular isn't
  // caught by the empty alias.
  Run("_fadesound('other', 0, 1) _fadesound('', 0, 1) _fadesound(nil, 0, 1)");
  Advance(1100);
  EXPECT_EQ(named->volume(), 0);
  EXPECT_EQ(unnamed->volume(), 0);

  Run("_fadesound('amb', 50, 1)");
  Advance(1100);
  EXPECT_EQ(named->volume(), 5000 - 10000);
  EXPECT_EQ(named->volume_percent(), 50);
  EXPECT_EQ(unnamed->volume(), 0);
}

TEST_F(SoundTest, MoviesAreNotPlayed)
{
  struct : null_message_window_service {
    // Counts calls with a null name only, the form that takes the picture away.
    void set_face_picture(const char16_t* name) override { faces += name == nullptr; }
    int faces = 0;
  } window;
  struct : null_scene_service {
    void clear_scene_objects(const char16_t* name) override { clears += name == nullptr; }
    int clears = 0;
  } scene;
  scoped_install<message_window_service> window_installed(scenario_message_window(), window);
  scoped_install<scene_service> scene_installed(scenario_scene(), scene);
  // Three calls give two values: the last call in a Lua return adds only what it really returns,
  // so _stopmovie returns nothing. Together the three clear the face and the scene objects exactly
  // once.
  EXPECT_EQ(Run("return _playmovie('opening'), _waitmovie(), _stopmovie()"), "false,false");
  EXPECT_EQ(window.faces, 1);
  EXPECT_EQ(scene.clears, 1);
}

// The argument count is strict: a missing argument is reported as '[no object]', and one too many
// is an error even when it is nil.
TEST_F(SoundTest, ArgumentsFollowThePackageRules)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"_playmusic(1, 2)", "error in function '_playmusic'.\n     argument #3 is '[no object]'; 'number' expected.\n"},
      {"_playsound('a', 'b', 'x', 1)",
       "error in function '_playsound'.\n     argument #3 is 'string'; 'number' expected.\n"},
      {"_playsound('a', {}, 1, 1)",
       "error in function '_playsound'.\n     argument #2 is 'table'; 'string' expected.\n"},
      {"_stopsound()", "error in function '_stopsound'.\n     argument #1 is '[no object]'; 'string' expected.\n"},
      {"_fadesound('a', 1, 1, 1)",
       "error in function '_fadesound'.\n     argument #4 is 'number'; '[no object]' expected.\n"},
      {"_volume(true, 1)", "error in function '_volume'.\n     argument #1 is 'boolean'; 'number' expected.\n"},
      {"_waitmovie(1)", "error in function '_waitmovie'.\n     argument #1 is 'number'; '[no object]' expected.\n"},
      {"_stopmusic(nil)", "error in function '_stopmusic'.\n     argument #1 is 'nil'; '[no object]' expected.\n"},
      {"_playmovie()", "error in function '_playmovie'.\n     argument #1 is '[no object]'; 'string' expected.\n"},
  };
  for (const Case& c : cases) {
    std::string error;
    lua_->Run(c.code, &error);
    EXPECT_EQ(error, c.expected) << c.code;
  }
  // _playmusic would have set MusicNo, so an empty store shows that the refused call stopped
  // before doing anything.
  EXPECT_TRUE(ScriptVariables().empty());

  // Numbers may come as text; the loop is read unsigned, so 4294967295 is
  // -1: looping under an alias.
  const std::string tone = Effect("tone", 9000);
  // The second call has no sound name and is passed over without an error, which leaves one loop
  // in the list.
  EXPECT_EQ(Run("_playsound('" + tone + "', 'amb', '100', 4294967295) _playsound(nil, nil, 100, -1)"), "");
  ASSERT_EQ(LoopingSounds().size(), 1u);
  EXPECT_EQ(LoopingSounds()[0].volume, 100);
}

TEST_F(SoundTest, AScriptMakesItselfHeard)
{
  const std::string tone = Effect("tone", 6000);
  Track(94, 5000);
  // The script name and its functions carry the tag of this process, so the file can't clash with
  // one from a test running beside it.
  const fs::path script = ProgramFolder() / "script" / (tag_ + "noisy.scb");
  const std::string id = tag_ + "noisy";
  temp_folder::write(script, "function _" + id +
                                 "_jump_(label) end\n"
                                 "function _" +
                                 id +
                                 "_loop_(label)\n"
                                 "  _playmusic(94, 1, 100)\n"
                                 "  _playsound('" +
                                 tone +
                                 "', '', 100, 0)\n"
                                 "  return nil\n"
                                 "end\n"
                                 "function _" +
                                 id + "_exist_(label) return label == 'top' end\n");
  // Listed with the wave files, so that TearDown removes it too.
  written_.push_back(script);
  DestroyScriptEngine();
  const std::u16string path = ScriptResourcePath(std::u16string(id.begin(), id.end()));
  ASSERT_TRUE(ExecScriptEntry(&path, "top"));
  EXPECT_TRUE(RunScript());
  ASSERT_TRUE(WaitForMusic());
  // More than 5000 is more than the music alone can give. The short effect is still whole at this
  // point, because waiting for the music renders no frames.
  EXPECT_GT(Loudest(), 5000) << "the effect and the music mix";
  EXPECT_EQ(GetScriptVariable("MusicNo"), 94);
  // The fixture's TearDown releases neither the engine nor the processes, so the test that made
  // them does it here.
  DestroyScriptEngine();
  while (CProcess* top = CProcess::Top()) top->Release();
}

}  // namespace
