// The game program. Start-up grows here as the shell lands; for now it
// creates the log as start-up does and exits.
#include "foundation/file_layer.h"
#include "foundation/log.h"

int main()
{
  SaveFile(GetLogFilePath(), nullptr, 0, false);
  return 0;
}
