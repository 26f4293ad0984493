// The settings, one row each:
//   SETTING(name, sub-key, default, highest accepted, read step)
// `name` is both the variable of namespace settings and the stored value's
// name. A stored value above `highest` gives the default instead (`any`
// takes every value as stored). The read step says when start-up reads the
// row; `own` rows are read by their own code. Rows of a step are read in
// this order. Rows of other forms:
//   SETTING_ELEMENT(variable, name, sub-key, default, read step)
//     a DWORD kept in an element of an array declared in settings.h, stored
//     as `name` and taken as stored;
//   SETTING_COLOUR(name, sub-key, default ARGB, read step)
//     an ARGB colour stored as a DWORD;
//   SETTING_HSV(name, sub-key, default ARGB, read step)
//     the HSV form of a colour, four words declared in settings.h, stored
//     as 16 bytes; its default is the HSV form of the default colour.
// Included by settings.h and settings.cpp, each with its own macros; no
// include guard on purpose.

// Message settings.
SETTING(MsgSkipUnseen, main, 0, any, start_up)
SETTING(MsgSkipLowCancel, main, 0, any, start_up)
SETTING(TextSpeed, main, 8, any, start_up)
SETTING(MsgAutoInterval, main, 1000, any, start_up)
SETTING(MsgAutoUnit, main, 60, any, start_up)
SETTING(MsgAutoNoVoiceToSkip, main, 0, any, start_up)
SETTING(MsgUseRuby, main, 1, any, start_up)
SETTING(MsgAlreadyColor, main, 0, any, start_up)
SETTING(MsgBtnAutoHide, main, 0, any, start_up)
SETTING(VoiceSkip, main, 0, any, start_up)
// The message window colour: a stored HSV form wins over the ARGB form
// (read_start_up_settings).
SETTING_COLOUR(WndColor, main, 0x99FFFFFF, own)
SETTING_HSV(WndColorHSV, main, 0x99FFFFFF, own)

// Sound: a channel volume above 100 falls back to its default; the master
// volume is taken as stored.
SETTING(MasterVolume, main, 100, any, start_up)
SETTING(SoundVolume, main, 95, 100, start_up)
SETTING(MusicVolume, main, 35, 100, start_up)
SETTING(VoiceVolume, main, 100, 100, start_up)
SETTING(BackVolume, main, 100, 100, start_up)
SETTING(MasterMute, main, 0, any, start_up)
SETTING(SoundMute, main, 0, any, start_up)
SETTING(MusicMute, main, 0, any, start_up)
SETTING(VoiceMute, main, 0, any, start_up)
SETTING(BackMute, main, 0, any, start_up)
SETTING(VoicePower, main, 0, any, start_up)

// Presentation and others.
SETTING(AdvEffectEnable, main, 1, any, start_up)
// 1 on machines with at least 1 GiB of physical memory.
SETTING(EnableImageCache, main, image_cache_default(), any, start_up)
SETTING(LimitDifferenceCG, main, 0, any, start_up)
SETTING(PauseInactive, main, 0, any, start_up)
SETTING(MipMap, main, 1, any, start_up)
SETTING(DwmComposition, main, 1, any, start_up)
SETTING(MovieSkip, main, 0, any, start_up)
SETTING(EvrMode2, main, 0, any, start_up)
SETTING(HSceneSkip, main, 1, any, start_up)
SETTING(ShadowEnable, main, 1, any, start_up)
SETTING(GlareEnable, main, 1, any, start_up)
SETTING(BumpEnable, main, 1, any, start_up)
SETTING(ReflectLevel, main, 1, any, start_up)
SETTING(BalloonEnable, main, 1, any, start_up)
SETTING(BalloonTime, main, 500, any, start_up)
SETTING(CursorAutoMove, main, 1, any, start_up)
SETTING(CursorSpeed, main, 4, any, start_up)
// Clamped to the cursor table once it is read, which also makes the result
// its default (clamp_cursor_image).
SETTING(CursorImage, main, 2, any, start_up)
SETTING(WindowDisguiseType, main, 2, any, start_up)
SETTING(FullScreenDisguiseType, main, 2, any, start_up)
SETTING(CaptureFormat, main, 3, any, start_up)

// Battle.
SETTING(BtlSkipEnable, main, 0, any, start_up)
SETTING(BtlTextVisible, main, 1, any, start_up)
SETTING(BtlReopen, main, 1, any, start_up)
SETTING(BtlExclamation, main, 1, any, start_up)
SETTING(BtlSortMode, main, 2, any, start_up)
// The battle's developer console; off for players.
SETTING(BtlDeveloperConsole, main, 0, any, start_up)

// Read once the device exists.
SETTING(TextureFilterMin, main, 1, any, texture_filters)
SETTING(TextureFilterMag, main, 1, any, texture_filters)

// The display set-up.
SETTING(Fullscreen, main, 0, any, display)
SETTING(Fullcolor, main, 1, any, display)
SETTING(DepthFormat, main, 0, any, display)
SETTING(RefreshRate, main, 0, any, display)
SETTING(DisplayAdapter, main, 0, any, display)
SETTING(Vsync, main, 1, any, display)
SETTING(HWCursor, main, 1, any, display)
SETTING(ShaderEnable, main, 1, any, display)
SETTING(WheelEnable, main, 1, any, display)
SETTING(ScreenWidth, main, 1280, any, display)
SETTING(ScreenHeight, main, 720, any, display)
SETTING(DrawMode, main, 0, any, display)
SETTING(FieldReduce, main, 0, any, display)
SETTING(CharReduce, main, 0, any, display)

// There is no other kind of device here: start-up keeps it 0.
SETTING(D3D9On12, main, 0, any, own)
// Asked for once when missing (start-up's network consent).
SETTING(ConnectNetwork, main, 1, any, own)
// Takes the value of `ConnectNetwork` when missing.
SETTING(AutoUpdate, main, 1, any, own)

// The pad choice: pads on, and whether one pad is chosen (1) or the game
// picks one (0).
SETTING(PadEnable, main, 1, any, own)
SETTING(PadState, main, 0, any, own)

// Sub-key "voice": voices of male and female characters are played.
SETTING(male, voice, 1, any, voice)
SETTING(female, voice, 1, any, voice)
// The voice words of the voice page's characters, in the order of its
// table (shell/voice_character_table.cpp).
SETTING_ELEMENT(character_voice[0], MENS, voice, 100, voice)
SETTING_ELEMENT(character_voice[1], HINARO, voice, 100, voice)
SETTING_ELEMENT(character_voice[2], TSUKINA, voice, 100, voice)
SETTING_ELEMENT(character_voice[3], LADIES, voice, 100, voice)
