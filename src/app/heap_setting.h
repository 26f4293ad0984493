#pragma once
// How the game's heap holds on to what it frees, set once as a program
// starts, before anything allocates in earnest.

// Mesa's software rasteriser takes a 64 KB block for each change of draw
// state and new buffers of half a megabyte to 4 MB for uniforms as draws go
// by, and gives them all back once the frame's work is done. With the C
// library's default limits the freed top of the heap went back to the
// system and the large buffers were mapped anew, so every frame paid again
// for faulting their pages in: on a menu of fifty framed widgets, most of
// the main thread's time. The heap serves blocks up to 32 MB itself and
// keeps up to 64 MB of freed memory for the next frame.
void keep_freed_memory_for_the_next_frame();
