#pragma once
// Making the objects of the scene: colour, picture and captured layers and
// sprites. Each first removes the entries of the new object's name; a
// failure leaves them removed and adds nothing.
#include <cstdint>

#include "platform/hresult.h"
#include "platform/win_types.h"

class CLayer;
class CSprite;

// A rectangle of the colour; name none: "BG".
HRESULT CreateColorLayer(const char16_t* name, uint32_t color, int32_t priority, float width, float height);
// A picture of the picture folder, or with "#NAME" a copy of that layer;
// name none: "BG". kind 1 leaves the picture unscaled by the screen scale.
HRESULT CreatePictureLayer(const char16_t* picture, int32_t priority, float scale_x, float scale_y, bool keep_source,
                           int32_t kind, const char16_t* name);
// A copy of the back buffer, or of the source layer's texture, scaled,
// centred on the screen. No name empties the scene and names the layer
// "BG"; a source layer that does not exist makes nothing (S_FALSE).
HRESULT CaptureToLayer(const char16_t* name, const char16_t* source, float scale, int32_t priority);
// A sprite from the sprite folder, or with "#NAME" a copy of that sprite.
CSprite* CreateSpriteObject(const char16_t* name, const char16_t* file);
// Copies the whole back buffer into the layer's texture.
void RefreshCaptureLayer(CLayer& layer);
// The device-restore callback: copies every source texture into its layer.
void RestoreSourceTextures(int phase, int ok, void* argument);
