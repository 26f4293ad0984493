#pragma once
// The characters of the page still to be revealed, one record per grapheme
// with the time the scene's reveal clock draws it, and the draw time the
// page needs before auto mode may go on.
#include "script/message/message_layout.h"

#include <cstdint>

// Milliseconds the current message needs before auto mode may go on.
std::int32_t& MessageDrawTime();
// The pending characters and the clock that gives each new one its time.
RevealQueue& PendingCharacters();
// Every pending character dropped; the queue's clock back at 0.
void DropPendingCharacters();
// Some pending character is not drawn yet.
bool TextAppearing();
// Every pending character comes due at once.
void CompleteText();
