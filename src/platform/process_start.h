#pragma once
// What the process sets about itself before anything else runs.

// Under a file-size limit (ulimit -f) the kernel ends a process whose write
// goes past it (SIGXFSZ); ignored, the write fails (EFBIG) and takes its
// writer's failure path like a full disk.
void let_oversized_writes_fail();

// With the user-folder override set, the libraries' own caches and settings
// (the GL driver's shader cache, GLib's and GTK's files) go under the
// override's cache and config folders too, so that nothing is written outside
// the user folders. Before any library that reads them is loaded.
void keep_library_files_in_user_folders();
