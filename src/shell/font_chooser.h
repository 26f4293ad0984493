#pragma once
// The message font chooser: faces that can be scaled and that write the
// script of the font's character set, without italic or oblique styles, at
// a fixed size.
#include "platform/font_desc.h"

// Starts from the font's face and weight; on OK the face and weight become
// the chosen ones. False when cancelled or when there is no display.
bool ChooseMessageFont(LOGFONTW& font);
