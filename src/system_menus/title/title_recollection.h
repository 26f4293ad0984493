#pragma once
// The recollection menu: a pop-up listing the files of one gallery entry,
// of which only the seen ones can be chosen. The title's next update calls
// the title script at "_mecall" with the chosen line in "Result".
#include <array>
#include <cstdint>
#include <string>

// Makes the entry the recollection entry and opens its menu; an entry of
// one file is chosen at once (line 0) without a menu.
void OpenRecollectionMenu(int32_t entry, const std::array<std::u16string, 8>& captions);
void CloseRecollectionMenu();
bool RecollectionMenuOpen();
// The chosen line, -1 when none; taking it clears it.
int32_t TakeRecollectionChoice();
