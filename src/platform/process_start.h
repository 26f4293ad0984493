#pragma once
// What the process sets about itself before anything else runs.

// Under a file-size limit (ulimit -f) the kernel ends a process whose write
// goes past it (SIGXFSZ); ignored, the write fails (EFBIG) and takes its
// writer's failure path like a full disk.
void let_oversized_writes_fail();

