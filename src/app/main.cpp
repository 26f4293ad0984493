// The game program: wires the game together, then runs it.
#include "app/game_wiring.h"
#include "app/heap_setting.h"
#include "foundation/utf_text.h"
#include "shell/startup.h"
#include "shell/screen_disguise.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
  keep_freed_memory_for_the_next_frame();
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(utf8_to_u16(argv[i]));
  InstallGame(arguments);
  const int result = RunGame();
  WriteUnsavedMemo();
  return result;
}
