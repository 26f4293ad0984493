#pragma once
// Beginning the run's log file. Until then, lines go to standard error and
// are kept (the first 64 K characters), also those written before the log's
// path was set (foundation/log.h), since at start the file still holds the
// last run's log for the crash guard to show.

// Recreates the log file for this run holding the kept lines; lines go on
// to the file after them.
void BeginLogFile();
