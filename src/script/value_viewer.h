#pragma once
// The value viewer for script authors: typing its word in windowed mode
// opens a window that lists the variables of "_variable.esc" with their
// values, refreshed each time the script steps.
#include <string>

// When the typed characters end with the word and no viewer is open, the
// characters are forgotten and the viewer opens.
void OpenValueViewerOnWord();
// The open viewer's values again.
void RefreshValueViewer();
// The word: the setting "ValueListWord" of eight letters, else ours.
std::string ValueViewerWord();
