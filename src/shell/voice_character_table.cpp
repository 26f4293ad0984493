/*
 * Holds the constant rows of the voiced characters, closed by a row with identifier 0 and null
 * pointers.
 */
#include "shell/voice_character_table.h"

const VoiceCharacter VoiceCharacterTable[kVoiceCharacterRows + 1] = {
    {1191, 0, u"Me", u"MENS", u"*", u"その他（男性）"},
    {1031, kFemaleVoice, u"Hn", u"HINARO", nullptr, u"Hinaro"},
    {1033, kFemaleVoice, u"Ts", u"TSUKINA", nullptr, u"Tsukina"},
    {1192, kFemaleVoice, u"La", u"LADIES", u"*", u"その他（女性）"},
    {0, 0, nullptr, nullptr, nullptr, nullptr},
};
