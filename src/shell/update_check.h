#pragma once
// The update check: asks the info server whether a newer version exists
// and offers its download. 1 when the installer was started (the caller
// ends start-up or the launcher), 0 otherwise. Until the online services
// exist there is never an update: always 0.
int RunUpdateCheck(void* owner);
