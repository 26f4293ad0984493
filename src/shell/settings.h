#pragma once
// The user settings: one process-wide variable per stored value, holding the
// compiled-in default until start-up reads the stored values once. From then
// on the variables are the truth; the settings pages change them live and
// store them.
#include <cstdint>

namespace settings {

// Sub-key "main": message settings.
inline int32_t MsgSkipUnseen = 0;
inline int32_t MsgSkipLowCancel = 0;
inline int32_t TextSpeed = 8;
inline int32_t MsgAutoInterval = 1000;
inline int32_t MsgAutoUnit = 60;
inline int32_t MsgAutoNoVoiceToSkip = 0;
inline int32_t MsgUseRuby = 1;
inline int32_t MsgAlreadyColor = 0;
inline int32_t MsgBtnAutoHide = 0;
inline int32_t VoiceSkip = 0;
// The message window colour in both forms: hue, saturation, value, alpha,
// and ARGB.
inline int32_t WndColorHSV[4] = {0, 0, 255, 0x99};
inline uint32_t WndColor = 0x99FFFFFF;

// Sound.
inline int32_t MasterVolume = 100;
inline int32_t SoundVolume = 95;
inline int32_t MusicVolume = 35;
inline int32_t VoiceVolume = 100;
inline int32_t BackVolume = 100;
inline int32_t MasterMute = 0;
inline int32_t SoundMute = 0;
inline int32_t MusicMute = 0;
inline int32_t VoiceMute = 0;
inline int32_t BackMute = 0;
inline int32_t VoicePower = 0;

// Presentation and others.
inline int32_t AdvEffectEnable = 1;
// 1 on machines with at least 1 GiB of physical memory.
extern int32_t EnableImageCache;
inline int32_t LimitDifferenceCG = 0;
inline int32_t PauseInactive = 0;
inline int32_t HSceneSkip = 1;
inline int32_t ShadowEnable = 1;
inline int32_t GlareEnable = 1;
inline int32_t BumpEnable = 1;
inline int32_t ReflectLevel = 1;
inline int32_t BalloonEnable = 1;
inline int32_t BalloonTime = 500;
inline int32_t CursorAutoMove = 1;
inline int32_t CursorSpeed = 4;
inline int32_t CursorImage = 2;
inline int32_t WindowDisguiseType = 2;
inline int32_t FullScreenDisguiseType = 2;
inline int32_t TextureFilterMin = 1;
inline int32_t TextureFilterMag = 1;
inline int32_t CaptureFormat = 3;

// Battle.
inline int32_t BtlSkipEnable = 0;
inline int32_t BtlTextVisible = 1;
inline int32_t BtlReopen = 1;
inline int32_t BtlExclamation = 1;
inline int32_t BtlSortMode = 2;

// Values of start-up, the launcher and the display set-up.
inline int32_t D3D9On12 = 0;
inline int32_t MipMap = 1;
inline int32_t DwmComposition = 1;
inline int32_t MovieSkip = 0;
inline int32_t EvrMode2 = 0;
inline int32_t Vsync = 1;
inline int32_t HWCursor = 1;
inline int32_t ShaderEnable = 1;
inline int32_t WheelEnable = 1;
inline int32_t ScreenWidth = 1280;
inline int32_t ScreenHeight = 720;
inline int32_t ConnectNetwork = 1;
inline int32_t AutoUpdate = 1;

// Sub-key "voice".
inline int32_t male = 1;
inline int32_t female = 1;
// MENS, HINARO, TSUKINA, LADIES: bits 0-15 volume in percent, bit 16 the
// character's voice off, bit 17 its group off.
inline int32_t character_voice[4] = {100, 100, 100, 100};
inline const char16_t* const character_voice_names[4] = {u"MENS", u"HINARO", u"TSUKINA", u"LADIES"};

// The `CursorImage` the settings page offers as its default; start-up
// replaces it once the cursor table is read.
inline int32_t cursor_image_default = 2;

// The block of start-up reads from `MsgSkipUnseen` to the battle values, in
// their order, then the volume clamps. The message font and the values
// read with the device are read by their own steps.
void read_start_up_settings();

// After the cursor table is read: clamps `CursorImage` below the record
// count and remembers the result as the page's default.
void clamp_cursor_image(int32_t records);

// The texture filters, read once the device exists.
void read_texture_filters();

// `male`, `female` and the character values of sub-key "voice".
void read_voice_settings();

// The colour forms of the message window: HSV (hue 0-359, saturation,
// value and alpha 0-255) from ARGB.
void hsv_from_argb(uint32_t argb, int32_t hsv[4]);

// Writes a DWORD setting of "main" unless it equals its default and none
// is stored yet.
void store_unless_default(const char16_t* name, int32_t value, int32_t default_value);

}  // namespace settings
