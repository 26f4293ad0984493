/* Preloaded into the game by the start-up benchmark: wraps the buffer swap
 * and the event poll, and keeps, in the file named by FRAME_PROBE_FILE, the
 * monotonic time of the first swap (nanoseconds), the number of swaps so far
 * and the number of main loop passes (polls that found no event waiting: the
 * loop runs one frame after each). A frame that changes nothing on screen
 * runs without a swap, so the passes are the frame rate. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct probe_record {
  int64_t first_swap_ns;
  uint64_t swaps;
  uint64_t loop_passes;
};

static struct probe_record* record_of_file(void)
{
  static struct probe_record* record;
  static int tried;
  if (tried) return record;
  tried = 1;
  const char* path = getenv("FRAME_PROBE_FILE");
  if (!path) return 0;
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 0;
  if (ftruncate(fd, sizeof(struct probe_record)) == 0) {
    void* p = mmap(0, sizeof(struct probe_record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) record = p;
  }
  close(fd);
  return record;
}

void SDL_GL_SwapWindow(void* window)
{
  static void (*next)(void*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  next(window);
  struct probe_record* r = record_of_file();
  if (!r) return;
  if (r->swaps == 0) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    r->first_swap_ns = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
  }
  __atomic_store_n(&r->swaps, r->swaps + 1, __ATOMIC_RELEASE);
}

int SDL_PollEvent(void* event)
{
  static int (*next)(void*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = next(event);
  struct probe_record* r = got ? 0 : record_of_file();
  if (r) __atomic_store_n(&r->loop_passes, r->loop_passes + 1, __ATOMIC_RELEASE);
  return got;
}
