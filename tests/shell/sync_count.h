#pragma once
// How many times the program asked the system to sync a file or a folder to
// the disk (sync_count.cpp counts every fsync of the test program).
int sync_count();
