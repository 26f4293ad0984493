#pragma once
// Helpers for the controls of the settings dialogs (GTK widgets, passed as
// opaque pointers so that callers need no toolkit header): explanation
// balloons, tab pages drawn like their tab, and list drop-downs wide enough
// for their longest entry.

// Gives the control a balloon with the text, shown while the mouse rests on
// it and only while `BalloonEnable` is on; the control shows nothing when
// the text is empty. Nothing happens when the control already has one.
void AttachTooltip(void* control, const char16_t* text);
// Makes a page inside a tab look like the tab it belongs to: the margins
// and the background of the tab's body. 1 when done, 0 when the page
// cannot take them.
int EnableTabPageTheme(void* page);
// Lets the drop-down of a list grow to its longest entry plus a scroll
// bar's width when the list is narrower than that; a list wide enough
// keeps its drop-down as wide as itself. True when it was widened.
bool FitComboDropWidth(void* combo_box);
