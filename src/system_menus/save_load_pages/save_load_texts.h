#pragma once
// Texts and small shared rules of the save and load pages.
#include <cstdint>
#include <string>

struct D3DFont;
struct save_load_layout;

namespace menu2 {
class CMenu2;
}

// The width in pixels of a text measured in the font with no measuring flags.
int32_t TextWidth(D3DFont& font, const std::u16string& text);
// A text of the "saveload" or "system" section; empty when neither the
// table nor the built-in list has it.
std::u16string SaveLoadText(int number);
std::u16string SystemText(int number);
// "%03d" of slot + 1.
std::u16string SlotNumberText(int slot);
// The snapshot title shortened from its end until it fits beside the
// thumbnail.
std::u16string FitSnapshotTitle(std::u16string title, D3DFont& font, const save_load_layout& layout);
// Whether the page of the other operation may open: loading for a save
// page (mode 1), saving for a load page.
bool OtherOperationAllowed(int mode);
// The standard frame of a page's list gets the margins {18, 18}.
void SetPageFrameMargins(menu2::CMenu2& list);
