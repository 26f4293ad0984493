// Every way a script turns bytes into a chunk (loadstring, load, loadfile,
// dofile and require's loader of Lua files) reads the whole chunk first and
// hands it to the precompiled-chunk check before Lua's loader sees it. They
// replace the standard library's own, with the same arguments and results.
#pragma once

struct lua_State;

// Installs the loaders in the state's globals and package.loaders.
void OpenCheckedLoads(lua_State* L);
