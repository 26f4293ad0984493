#pragma once
// Opens the configuration dialog at a page (41011..41015; any other number
// opens the first tab) in dialog-box mode and posts "settings changed"
// (1046) to the main window once it closed. Without a display nothing is
// shown and nothing stored.
void OpenConfig(int page_number);
