#pragma once
// The picture commands of scripts: layers of a picture or a colour, and
// sprites placed on the screen. Each makes its object the current layer.
#include <cstdint>
#include <string>

// No picture: a colour layer of the colour (alpha, red, green, blue) and
// size (1280 x 720 where negative). "#NAME" copies a layer ("#" alone the
// background); other pictures come from the "visual" folder, or from the
// path after a leading "..\". An empty layer name is "BG"; a negative
// priority means 1 for a named layer and 0 for the background.
void SetLayerPicture(const std::u16string& picture, const std::u16string& layer, uint8_t alpha, uint8_t red,
                     uint8_t green, uint8_t blue, int32_t priority, double width, double height);

// A sprite at (x, y) as fractions of the screen, playing the animation when
// one is named; an empty name becomes "sp0000", "sp0001" and so on. Returns
// the name.
std::u16string CreateSpriteLayer(const std::u16string& file, const std::u16string& name, double x, double y,
                                 const std::string& animation, bool loop);

// Draws the scene and captures the screen, or the source layer, into the
// layer (none: the scene is emptied first and the layer is "BG") at the
// scale; a negative priority means 1. With a positive hold the layer takes
// the drawn screen again every hold seconds while it exists.
void CaptureCommand(const std::u16string& layer, const std::u16string& source, int32_t priority, double scale,
                    double hold);

// The name, or the current layer when it is empty.
std::u16string LayerOrCurrent(const std::u16string& name);

// A picture of the "visual" folder, or the path after a leading "..\".
std::u16string PicturePath(const std::u16string& picture);
