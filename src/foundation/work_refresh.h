// Recycling of the per-thread text work buffers, once per frame.
#pragma once

// Recycles the pool; a failure is logged, never thrown.
void RefreshWorkStringBuffer();
