#pragma once
// The player's save, load, return-to-title and quit requests: the
// questions before them, the scenario's voice hooks around them, the save
// or load itself and the message box that tells the outcome.
#include "platform/win_types.h"

#include <functional>
#include <string>

// -1 when the question was answered with anything but Yes, else the result
// of the save or the load (0 done).
using SAVELOAD_RESULT = int;
using SaveLoadCallback = std::function<void(SAVELOAD_RESULT)>;

// Calls the hook of the script table `system_voice`; true when it counts as
// handled. Otherwise the default sound, when given, plays.
bool PlaySystemVoice(const char* hook, const char16_t* default_sound);

// The question before a save over a slot that holds one: the pattern of
// text 1 (which a loose file may replace, so it is formatted in the checked
// mode) with the save point's title, the slot number + 1 and the slot's
// title, at most 4,095 characters.
std::u16string OverwriteQuestion(const std::u16string& pattern, const std::u16string& title, int number,
                                 const std::u16string& old_title);

// ask >= 0 asks first (a save only over a normal slot holding one); a
// notice level >= 0 reports a successful save in a box.
void SaveAndNotify(int slot, UINT command_id, bool group, int ask, int notice_level, SaveLoadCallback callback);
void LoadAndNotify(int slot, UINT command_id, bool group, int ask, int notice_level, SaveLoadCallback callback);
// A slot's save or load command; true for a load. Others refuse ("se003").
bool ExecuteSaveLoadCommand(UINT command_id, int ask, int notice_level);
bool RequestRestart();
void RequestQuit();

// The scenario's restart from its start script (window command 41036).
void RestartScenario();
