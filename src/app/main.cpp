// The game program: wires the game together, then runs it.
#include "app/game_wiring.h"
#include "shell/startup.h"
#include "shell/screen_disguise.h"

#include <malloc.h>

int main()
{
  // The software rasteriser frees its per-frame binning memory and takes it
  // again in the next frame; the allocator's default of handing freed heap
  // back to the system at once made every frame fault those pages in anew.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  InstallGame();
  const int result = RunGame();
  WriteUnsavedMemo();
  return result;
}
