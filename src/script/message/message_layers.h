#pragma once
// The message layers: each window's text is drawn once into an off-screen
// texture whose upper half holds the glyph coverage and lower half the
// coloured glyphs; a shadow and a mask plane darken the scene under the
// glyphs and a word plane adds them. The layers fade in and out with the
// window, the face picture slides beside the text, and a page start clears
// the texture.
#include <cstdint>

#include "platform/win_types.h"

class D3DPlane;
struct MessageLayerSet;

inline constexpr double kMessageFadeSeconds = 0.2;

// Seconds of the running fade, 0 when none runs.
double& MessageFadeTimer();
// The fade's progress for a window: 0 fully shown, 1 fully hidden.
double MessageFadeProgress(const MessageLayerSet& slot);
// The timer counts down by the step; while skipping it ends at once.
void AdvanceMessageFade(double step, bool skipping);

// The current window is shown with text, its fade is over and no backlog
// view is open.
bool IsMessageWindowReady();

// Makes the current window's layers when its texture is missing and binds
// the texture for drawing text; false (and nothing left made) on failure.
bool BeginMessageTexture();
void ShowMessageLayers();
void HideMessageLayers(bool immediate);
void ShowMessageLayersNow();
// Applies the fade to every plane of both windows through its callback; a
// callback answering false is logged and the other planes still refresh.
void RefreshMessageLayers();
// The window colour setting onto both windows' back pictures.
void ApplyWindowColour();

// The current window's face: "face\<name>" from the picture folder; null or
// '*' first only removes it.
void SetFacePicture(const char16_t* name);

// The page start: page lines no longer negative; with `page` set and no
// line written yet, the texture is cleared and the reveal starts over,
// otherwise `page` is cleared.
void PrepareMessagePage(bool& page);

// The message texture of a window filled with opaque black.
void ClearMessageTexture(MessageLayerSet& slot);

// The callbacks the layer planes run: role 0 shadow, 1 mask, 2 word, 5 back
// picture.
int MessageLayerCallback(D3DPlane* plane, const RECT* rects, std::uint32_t role);
