/* Preloaded into the game by the start-up and screen benchmarks: wraps the
 * buffer swap and the event poll, and keeps, in the file named by
 * FRAME_PROBE_FILE, the monotonic time of the first swap (nanoseconds), the
 * number of swaps so far and the number of main loop passes (polls that
 * found no event waiting: the loop runs one frame after each). A frame that
 * changes nothing on screen runs without a swap, so the passes are the frame
 * rate.
 *
 * The same file is a mailbox of key presses for the screen benchmark: the
 * benchmark writes a key and what to do with it into the next slot of a
 * ring and then counts the slot as written; the game's next poll pushes the
 * key events into the game's own event queue, as a player's keys arrive. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

enum key_action { key_tap = 0, key_down = 1, key_up = 2 };

struct key_command {
  int32_t key; /* an SDL key code */
  int32_t action;
};

enum { key_ring = 16, tap_frames = 6 };

struct probe_record {
  int64_t first_swap_ns;
  uint64_t swaps;
  uint64_t loop_passes;
  uint64_t commands_written;
  struct key_command commands[key_ring];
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

static Uint32 window_id;

void SDL_GL_SwapWindow(SDL_Window* window)
{
  static void (*next)(SDL_Window*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  next(window);
  window_id = SDL_GetWindowID(window);
  struct probe_record* r = record_of_file();
  if (!r) return;
  if (r->swaps == 0) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    r->first_swap_ns = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
  }
  __atomic_store_n(&r->swaps, r->swaps + 1, __ATOMIC_RELEASE);
}

static void push_key(SDL_Keycode key, int down)
{
  SDL_Event e = {0};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.windowID = window_id;
  SDL_PushEvent(&e);
}

/* The game reads keys only in its focused window: the first command gives
 * it the focus, as a player's first click would, and its key follows in the
 * next poll. A tap is let go of a few frames after it was pressed. */
static void take_commands(struct probe_record* r)
{
  static uint64_t taken;
  static int focused;
  static SDL_Keycode tapped[key_ring];
  static int tap_left[key_ring];
  for (int i = 0; i < key_ring; ++i)
    if (tap_left[i] > 0 && --tap_left[i] == 0) push_key(tapped[i], 0);
  const uint64_t written = __atomic_load_n(&r->commands_written, __ATOMIC_ACQUIRE);
  if (taken == written) return;
  if (!focused) {
    SDL_Event e = {0};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = window_id;
    SDL_PushEvent(&e);
    focused = 1;
    return;
  }
  for (; taken < written; ++taken) {
    const int slot = (int)(taken % key_ring);
    const struct key_command c = r->commands[slot];
    push_key(c.key, c.action != key_up);
    if (c.action == key_tap) {
      tapped[slot] = c.key;
      tap_left[slot] = tap_frames;
    }
  }
}

int SDL_PollEvent(SDL_Event* event)
{
  static int (*next)(SDL_Event*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = next(event);
  struct probe_record* r = got ? 0 : record_of_file();
  if (r) {
    __atomic_store_n(&r->loop_passes, r->loop_passes + 1, __ATOMIC_RELEASE);
    take_commands(r);
  }
  return got;
}
