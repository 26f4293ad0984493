#pragma once
// Difference pictures on a layer: pasted at once, or preloaded as the
// layer's animation pages and pasted when a page is shown. While a paste
// runs the user file "LimitDifferenceCGCheck.dat" exists, so that a start
// after a crash in one can tell. With LimitDifferenceCG on, pictures placed
// at 512 or beyond on either axis are left out.
#include <cstdint>
#include <string>

class CLayer;

// The picture of the "visual" folder (or the path after "..\") onto the
// layer's picture at (x, y); an empty layer is the current one.
void PatchLayer(const std::u16string& picture, const std::u16string& layer, int32_t x, int32_t y);
// Loads the picture as the layer's next page to be pasted at (x, y); the
// page's index, -1 without such a layer.
int32_t PreloadAnimePage(const std::u16string& picture, const std::u16string& layer, int32_t x, int32_t y);
// Pastes the page onto the layer's picture; nothing for an unknown page.
void ApplyAnimePage(CLayer& layer, int32_t index);
