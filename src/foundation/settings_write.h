#pragma once
// How a change of the settings store reaches the disk. `flushed`: the key's
// file and its folder are synced before the call returns, as every setting
// the player changes is. `unflushed`: the file is replaced just as
// atomically, and every later read and every other process sees it at once,
// but the sync is left to the system; for a value the writer will store
// again, flushed, soon after (a guard value around a step that may hang).
enum class settings_write { flushed, unflushed };
