// A settings page under test: its own settings store, every setting put
// back afterwards, and fakes of the sound, the desktop, the device and the
// scenario that record what the page asked of them.
#pragma once

#include "foundation/registry.h"
#include "platform/message_box.h"
#include "shell/config_page.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Ids are positions in the sample list plus one, which leaves 0 free to mean that nothing was
// started. Entries are never removed, so an id stays valid after its sample stops.
struct recording_sound : null_sound_service {
  struct sample {
    int32_t kind;
    std::u16string name;
    float factor;
    bool playing;
  };
  uint32_t start_sample(int32_t kind, const std::u16string& name, float factor) override
  {
    if (!device) return 0;
    samples.push_back({kind, name, factor, true});
    return uint32_t(samples.size());
  }
  // Id 0 or an unknown id makes at() throw, so a page that stops a sample it never started fails
  // its test.
  void stop_sample(uint32_t id) override { samples.at(id - 1).playing = false; }
  void set_kind_level(int32_t kind, int32_t level) override { kind_levels[kind] = level; }
  void play_voice_once(const std::u16string& name, int32_t, float) override { voices_once.push_back(name); }
  bool device_identity(std::string& description, uint64_t& version) override
  {
    if (!device) return false;
    description = device_name;
    version = device_version;
    return true;
  }
  int playing_count() const
  {
    int n = 0;
    for (const sample& s : samples) n += s.playing ? 1 : 0;
    return n;
  }
  // Set to false, this imitates a machine without sound: samples do not start and the device has
  // no identity.
  bool device = true;
  std::string device_name = "Dummy audio";
  uint64_t device_version = 0;
  std::vector<sample> samples;
  std::map<int32_t, int32_t> kind_levels;
  std::vector<std::u16string> voices_once;
};

struct answering_desktop : null_desktop_service {
  int ask_yes_no(const std::u16string&, const std::u16string&) override
  {
    ++questions;
    return answer;
  }
  bool set_clipboard_text(const std::u16string& text) override
  {
    clipboard = text;
    ++clipboard_writes;
    return true;
  }
  // Questions are declined unless a test sets another answer.
  int answer = IDNO;
  int questions = 0;
  std::u16string clipboard;
  int clipboard_writes = 0;
};

class ConfigPageTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the folder already has its path. The 1 replaces a
  // value left by an earlier test.
  ConfigPageTest() { setenv("GAME_USER_ROOT", folder_.path().c_str(), 1); }

  static bool stored(const char16_t* name, DWORD& value, const char16_t* key = u"main")
  {
    DWORD size = 0;
    // A value of another size counts as not stored, so text cannot pass for a number.
    return ReadRegistryValue(key, name, &value, sizeof value, &size) && size == sizeof value;
  }
  static bool stored(const char16_t* name, const char16_t* key = u"main")
  {
    DWORD ignored = 0;
    return stored(name, ignored, key);
  }
  static DWORD stored_value(const char16_t* name, const char16_t* key = u"main")
  {
    // A read that stores nothing leaves a number that is easy to recognise in the failure message.
    DWORD value = 0xDEADBEEF;
    stored(name, value, key);
    return value;
  }

  temp_folder folder_;
  const scoped_settings kept_;
  recording_sound sound_;
  answering_desktop desktop_;
  // Declared after the fakes, the installs are undone before the fakes are destroyed, so no
  // service is left pointing at a dead object.
  scoped_install<sound_service> sound_in_{shell_sound(), sound_};
  scoped_install<desktop_service> desktop_in_{shell_desktop(), desktop_};
};
