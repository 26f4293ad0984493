#pragma once
// The memory variables: script variables whose values all saves share. The
// global data file (the image numbered 980, replaced by every automatic
// save) holds them; they are taken back from it when the variables are set
// up and after every load, so they survive the loading of an older save.
#include <string>

class memory_variable_service;

// Sets the store's memory variables to the file's values (0 for a name the
// file lacks). False, changing nothing, without a readable file whose body
// holds the variables' chunk.
bool LoadMemoryVariables();

// Writes the store's current value of one name (or of every memory variable
// for none) into the file's chunk: an entry it holds is overwritten in
// place, a new name is appended at the chunk's end. False, writing nothing,
// without a readable file, for an empty name, or when the write fails.
bool RedefinitionMemoryVar(const std::string* name);

// Both as the variable store's memory variables, which the game installs
// for the variable set-up and the script function `_RedefinitionMemoryVar`.
memory_variable_service& SaveImageMemoryVariables();
