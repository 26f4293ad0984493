#pragma once
// The message windows over the scene: for the window that is not current
// and then the current one, the back picture, the frame and the face, the
// buttons, then the shadow, mask and word planes of the text; the
// click-wait cursor last.
void DrawMessageWindows();
