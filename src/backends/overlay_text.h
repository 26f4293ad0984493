#pragma once
// Texts the shell draws over the frame (the developer overlay): one font,
// opened on first use and kept while the description stays the same.
#include "platform/d3d9_types.h"
#include "platform/font_desc.h"

#include <string>

// False when no font of the description can be opened or the draw failed.
bool DrawOverlayText(const FontDesc& desc, const std::u16string& text, int x, int y, D3DCOLOR colour);
// Closes the font; before the text session ends.
void ReleaseOverlayText();
