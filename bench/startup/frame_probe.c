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
 * key events into the game's own event queue, as a player's keys arrive,
 * and notes the loop pass it pushed them in.
 *
 * Once the benchmark sets the record's stepped flag, the game's thread that
 * polls reads a stepped monotonic clock: the real time of the first poll
 * that saw the flag, then 1/60 s more for every loop pass since, so that
 * loop passes count the game's own time whatever each frame costs. Other
 * threads read the real clock. (An idle screen may pass a thousand times a
 * second: the flag is set where the measured play begins.)
 *
 * With FRAME_PROBE_MARK set to an ASCII text, every write of the game that
 * holds it (as UTF-16, the game's log) is counted, with the loop pass of
 * the last one, so that the benchmark learns the pass a log line came in.
 * With FRAME_PROBE_START_MARK set too, the loop pass of the first write
 * that holds that text is kept until the benchmark clears it (writes 0), so
 * that it learns the pass a line came in even when more follow.
 *
 * The launcher is a toolkit window, not a GL one: the end of its first
 * painted frame (the toolkit's end of a window's draw, after which the
 * frame is copied to the screen) is kept apart, as the monotonic time in
 * nanoseconds, for the launcher benchmark. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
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
  uint64_t commands_taken_at_pass;
  uint64_t stepped;
  uint64_t marks_written;
  uint64_t last_mark_at_pass;
  uint64_t start_mark_at_pass;
  int64_t first_toolkit_frame_ns;
};

/* Made by the swap and poll wrappers on the main thread; others only read it. */
static struct probe_record* record;

static struct probe_record* record_of_file(void)
{
  static int tried;
  if (tried) return record;
  tried = 1;
  const char* path = getenv("FRAME_PROBE_FILE");
  if (!path) return 0;
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 0;
  if (ftruncate(fd, sizeof(struct probe_record)) == 0) {
    void* p = mmap(0, sizeof(struct probe_record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) __atomic_store_n(&record, (struct probe_record*)p, __ATOMIC_RELEASE);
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

/* Declared here: the probe links no toolkit, the game brings it. */
struct _GdkWindow;
struct _GdkDrawingContext;

void gdk_window_end_draw_frame(struct _GdkWindow* window, struct _GdkDrawingContext* context)
{
  static void (*next)(struct _GdkWindow*, struct _GdkDrawingContext*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "gdk_window_end_draw_frame");
  next(window, context);
  struct probe_record* r = record_of_file();
  if (!r || r->first_toolkit_frame_ns) return;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  __atomic_store_n(&r->first_toolkit_frame_ns, (int64_t)t.tv_sec * 1000000000 + t.tv_nsec, __ATOMIC_RELEASE);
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
  r->commands_taken_at_pass = r->loop_passes;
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

static pthread_t polling_thread;
static int polling_thread_known;
static int64_t stepped_base_ns = -1;
static uint64_t stepped_passes;

int clock_gettime(clockid_t clock, struct timespec* t)
{
  static int (*next)(clockid_t, struct timespec*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "clock_gettime");
  if (clock != CLOCK_MONOTONIC || stepped_base_ns < 0 || !polling_thread_known ||
      !pthread_equal(pthread_self(), polling_thread))
    return next(clock, t);
  const int64_t ns = stepped_base_ns + (int64_t)(stepped_passes * 1000000000ull / 60);
  t->tv_sec = ns / 1000000000;
  t->tv_nsec = ns % 1000000000;
  return 0;
}

static void step_clock(struct probe_record* r)
{
  if (stepped_base_ns < 0) {
    if (!__atomic_load_n(&r->stepped, __ATOMIC_ACQUIRE)) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    stepped_base_ns = (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
    polling_thread = pthread_self();
    polling_thread_known = 1;
  }
  ++stepped_passes;
}

/* Whether the bytes hold the mark as UTF-16 little endian. */
static int holds_mark(const char* bytes, size_t size, const char* mark)
{
  const size_t length = strlen(mark);
  if (length == 0) return 0;
  for (size_t at = 0; at + 2 * length <= size; ++at) {
    size_t i = 0;
    while (i < length && bytes[at + 2 * i] == mark[i] && bytes[at + 2 * i + 1] == 0) ++i;
    if (i == length) return 1;
  }
  return 0;
}

ssize_t write(int fd, const void* data, size_t size)
{
  static ssize_t (*next)(int, const void*, size_t);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "write");
  static const char* mark;
  static const char* start_mark;
  static int asked;
  if (!asked) {
    mark = getenv("FRAME_PROBE_MARK");
    start_mark = getenv("FRAME_PROBE_START_MARK");
    asked = 1;
  }
  struct probe_record* r = mark ? __atomic_load_n(&record, __ATOMIC_ACQUIRE) : 0;
  if (r && holds_mark(data, size, mark)) {
    __atomic_store_n(&r->last_mark_at_pass, __atomic_load_n(&r->loop_passes, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
    __atomic_store_n(&r->marks_written, r->marks_written + 1, __ATOMIC_RELEASE);
  }
  if (r && start_mark && __atomic_load_n(&r->start_mark_at_pass, __ATOMIC_ACQUIRE) == 0 &&
      holds_mark(data, size, start_mark))
    __atomic_store_n(&r->start_mark_at_pass, __atomic_load_n(&r->loop_passes, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
  return next(fd, data, size);
}

int SDL_PollEvent(SDL_Event* event)
{
  static int (*next)(SDL_Event*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = next(event);
  struct probe_record* r = got ? 0 : record_of_file();
  if (r) {
    step_clock(r);
    __atomic_store_n(&r->loop_passes, r->loop_passes + 1, __ATOMIC_RELEASE);
    take_commands(r);
  }
  return got;
}
