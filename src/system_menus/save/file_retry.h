#pragma once
// Copying and deleting slot files while something else briefly holds them:
// a sharing violation (32), a lock violation (33) or a user-mapped file
// (1224) waits 50 ms and tries again, ten attempts in all.
#include <string>

#include "platform/win_types.h"

// Copies the source over the destination (which is made writable first).
// When the source does not exist, the destination is deleted instead and
// the result is whether that worked; a source that cannot be told missing
// (another error) leaves the destination alone and gives false.
bool CopyFileRetry(const std::u16string& destination, const std::u16string& source);

// 0 when the file is gone (deleted, or not there), else the last error; an
// empty path gives 3.
DWORD DeleteFileRetry(const std::u16string& path);
