#include "shell/settings.h"

#include "foundation/registry.h"
#include "platform/settings_store.h"

#include <unistd.h>

namespace settings {

int32_t EnableImageCache = [] {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0 && double(pages) * double(page_size) >= double(0x40000000) ? 1 : 0;
}();

namespace {

constexpr const char16_t* kMain = u"main";
constexpr const char16_t* kVoice = u"voice";

// A stored DWORD replaces the variable; a missing one leaves the default.
void read(const char16_t* sub_key, const char16_t* name, int32_t& variable)
{
  int32_t value = 0;
  DWORD size = 0;
  if (ReadRegistryValue(sub_key, name, &value, sizeof value, &size) && size == sizeof value) variable = value;
}

void read_main(const char16_t* name, int32_t& variable) { read(kMain, name, variable); }

}  // namespace

void hsv_from_argb(uint32_t argb, int32_t hsv[4])
{
  const int32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const int32_t high = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t low = r < g ? (r < b ? r : b) : (g < b ? g : b);
  int32_t hue = 0, saturation = 0;
  if (high != low) {
    saturation = (high - low) * 255 / high;
    if (high == r)
      hue = 60 * (g - b) / (high - low);
    else if (high == g)
      hue = 60 * (b - r) / (high - low) + 120;
    else
      hue = 60 * (r - g) / (high - low) + 240;
    if (hue < 0) hue += 360;
  }
  hsv[0] = hue;
  hsv[1] = saturation;
  hsv[2] = high;
  hsv[3] = static_cast<int32_t>(argb >> 24);
}

void read_start_up_settings()
{
  read_main(u"MsgSkipUnseen", MsgSkipUnseen);
  read_main(u"MsgSkipLowCancel", MsgSkipLowCancel);
  read_main(u"TextSpeed", TextSpeed);
  read_main(u"MsgAutoInterval", MsgAutoInterval);
  read_main(u"MsgAutoUnit", MsgAutoUnit);
  read_main(u"MsgAutoNoVoiceToSkip", MsgAutoNoVoiceToSkip);
  read_main(u"MsgUseRuby", MsgUseRuby);
  read_main(u"MsgAlreadyColor", MsgAlreadyColor);
  read_main(u"MsgBtnAutoHide", MsgBtnAutoHide);
  read_main(u"VoiceSkip", VoiceSkip);

  read_main(u"MasterVolume", MasterVolume);
  read_main(u"SoundVolume", SoundVolume);
  read_main(u"MusicVolume", MusicVolume);
  read_main(u"VoiceVolume", VoiceVolume);
  read_main(u"BackVolume", BackVolume);
  read_main(u"MasterMute", MasterMute);
  read_main(u"SoundMute", SoundMute);
  read_main(u"MusicMute", MusicMute);
  read_main(u"VoiceMute", VoiceMute);
  read_main(u"BackMute", BackMute);
  read_main(u"VoicePower", VoicePower);

  read_main(u"AdvEffectEnable", AdvEffectEnable);
  read_main(u"EnableImageCache", EnableImageCache);
  read_main(u"LimitDifferenceCG", LimitDifferenceCG);
  read_main(u"PauseInactive", PauseInactive);
  read_main(u"MipMap", MipMap);
  read_main(u"DwmComposition", DwmComposition);
  read_main(u"MovieSkip", MovieSkip);
  read_main(u"EvrMode2", EvrMode2);
  read_main(u"HSceneSkip", HSceneSkip);
  read_main(u"ShadowEnable", ShadowEnable);
  read_main(u"GlareEnable", GlareEnable);
  read_main(u"BumpEnable", BumpEnable);
  read_main(u"ReflectLevel", ReflectLevel);

  // The colour: a 16-byte HSV form wins; otherwise the ARGB form.
  int32_t hsv[4];
  DWORD size = 0;
  if (ReadRegistryValue(kMain, u"WndColorHSV", hsv, sizeof hsv, &size) && size == sizeof hsv) {
    for (int i = 0; i < 4; ++i) WndColorHSV[i] = hsv[i];
  } else {
    int32_t argb = static_cast<int32_t>(WndColor);
    read_main(u"WndColor", argb);
    WndColor = static_cast<uint32_t>(argb);
    hsv_from_argb(WndColor, WndColorHSV);
  }

  read_main(u"BalloonEnable", BalloonEnable);
  read_main(u"BalloonTime", BalloonTime);
  read_main(u"CursorAutoMove", CursorAutoMove);
  read_main(u"CursorSpeed", CursorSpeed);
  read_main(u"CursorImage", CursorImage);
  read_main(u"WindowDisguiseType", WindowDisguiseType);
  read_main(u"FullScreenDisguiseType", FullScreenDisguiseType);
  read_main(u"CaptureFormat", CaptureFormat);

  read_main(u"BtlSkipEnable", BtlSkipEnable);
  read_main(u"BtlTextVisible", BtlTextVisible);
  read_main(u"BtlReopen", BtlReopen);
  read_main(u"BtlExclamation", BtlExclamation);
  read_main(u"BtlSortMode", BtlSortMode);

  // Out-of-range channel volumes fall back to their defaults; the master
  // volume is taken as stored.
  if (SoundVolume > 100) SoundVolume = 95;
  if (MusicVolume > 100) MusicVolume = 35;
  if (VoiceVolume > 100) VoiceVolume = 100;
  if (BackVolume > 100) BackVolume = 100;
}

void clamp_cursor_image(int32_t records)
{
  if (records > 0 && CursorImage >= records) CursorImage = records - 1;
  cursor_image_default = CursorImage;
}

void read_texture_filters()
{
  read_main(u"TextureFilterMin", TextureFilterMin);
  read_main(u"TextureFilterMag", TextureFilterMag);
}

void read_voice_settings()
{
  read(kVoice, u"male", male);
  read(kVoice, u"female", female);
  for (int i = 0; i < 4; ++i) read(kVoice, character_voice_names[i], character_voice[i]);
}

void store_unless_default(const char16_t* name, int32_t value, int32_t default_value)
{
  WriteRegistryDwordUnlessDefault(static_cast<DWORD>(value), static_cast<DWORD>(default_value), kMain, name);
}

}  // namespace settings
