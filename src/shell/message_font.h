#pragma once
// The message window's font: the stored "MessageFont" (a 92-byte LOGFONTW)
// with the flags the text rasteriser needs, or the language's message font
// when none of that size is stored.
#include "platform/font_desc.h"

#include <string>
#include <vector>

// The record the scenario's message window draws with.
const FontDesc& message_font();

// The flags of a stored font: 3 when its weight is not the default's, 0 for
// a face of the monostep list, else 3 when the default's flags have bit 0
// or 1 set, 4 otherwise.
int32_t message_font_flags(const LOGFONTW& stored, const FontDesc& default_font,
                           const std::vector<std::u16string>& monostep_faces);

// Reads "MessageFont" into the record and hands it to the scenario.
void LoadMessageFont();
