// The game program: wires the game together, then runs it.
#include "app/game_wiring.h"
#include "foundation/utf_text.h"
#include "shell/startup.h"
#include "shell/screen_disguise.h"

#include <malloc.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
  // The software rasteriser frees its per-frame binning memory and takes it
  // again in the next frame; the allocator's default of handing freed heap
  // back to the system at once made every frame fault those pages in anew.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(utf8_to_u16(argv[i]));
  InstallGame(arguments);
  const int result = RunGame();
  WriteUnsavedMemo();
  return result;
}
