#pragma once
// The balloon over the hovered title item: the balloon file's text of the
// item's entry, shown once the pointer has rested on it long enough.
struct title_item;

// Opens the balloon over the item when it is due.
void ShowTitleBalloonWhenDue(const title_item& item, double hover_time);
void CloseTitleBalloon();
bool TitleBalloonOpen();
