#pragma once
// Plays the real game the way a player does, one frame at a time: time
// moves by exactly 1/60 s a frame (1/15 s while fast-forwarding), keys and clicks go in through SDL's
// event queue, and each step of the play looks at the finished picture of
// the frame before the game presents it.
#include "shell/service_interfaces.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class play_driver final : public frame_service {
 public:
  // A step runs once a frame until it answers true; it fails when it has
  // not within its budget of frames, and the play ends there.
  using step_fn = std::function<bool(play_driver&)>;

  explicit play_driver(frame_service& game);
  ~play_driver() override;

  void then(std::string name, int frame_budget, step_fn step);
  // A step that looks at no picture: while it runs the game updates every
  // frame but draws none, which is most of a frame's work. The step runs at
  // the start of the next frame, so a key it taps reaches the game a frame
  // later. Looking at the picture there fails the step, unless `look` has
  // had the frame drawn. Not for the message window or the system menu's
  // pages: they move on only as they are drawn.
  void then_unseen(std::string name, int frame_budget, step_fn step);
  // Whether this frame's picture may be looked at. In a step that looks at
  // no picture the answer is no, and the next frame is drawn to be looked
  // at: a step that waits for a still state (the battle waiting for the
  // player) looks at the frame after the one that showed it.
  bool look();
  // Whether this frame's picture may be looked at; in a step that looks at
  // no picture one frame in `frames` is drawn for it, for a check that
  // samples a passing sight rather than reading every frame.
  bool look_every(int frames);
  // Has the next frame drawn in a step that looks at no picture, for a
  // screen that moves on only as it is drawn.
  void draw_next() { look_asked_ = true; }
  // The steps that failed, with the reason; empty when the play went through.
  const std::vector<std::string>& failures() const { return failures_; }
  // Every step ran to its end.
  bool finished() const { return next_ == steps_.size(); }

  // Each frame moves time by 1/15 s instead of 1/60 s, the longest step the
  // game takes, so that a long timed scene passes in a quarter of the frames.
  void fast_forward(bool on);
  // A key pressed in this frame and released two frames later.
  void tap_key(SDL_Keycode key);
  // A key pressed in this frame and released `frames` frames later.
  void hold_key(SDL_Keycode key, int frames);
  // Characters typed in this frame, as the keyboard's text reaches the game.
  void type_text(const char* text);
  // The pointer moved to a point of the 1280x720 screen; the next frame is
  // drawn (draw_next), where the game takes the pointer up.
  void point_at(int x, int y);
  // The pointer moved to a point of the 1280x720 screen and clicked there.
  void click(int x, int y);
  // The mouse wheel turned by `notches`, away from the player for a
  // positive count.
  void turn_wheel(int notches);
  // Plugs in a game pad before the game starts, so that the game takes it
  // as its pad; `tap_button` presses its buttons.
  void plug_in_pad();
  // A pad button pressed in this frame and released two frames later.
  void tap_button(SDL_GameControllerButton button);
  // Frames since the current step began.
  int step_frames() const { return step_frames_; }
  // The 0xRRGGBB colour of a point of this frame's picture.
  uint32_t pixel(int x, int y);
  // How many pixels of the rectangle differ from `rgb` by more than
  // `tolerance` in a channel.
  int count_unlike(int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance);
  // The rectangle's pixels, row by row, to be compared with a later frame.
  std::vector<uint32_t> region(int x0, int y0, int x1, int y1);
  // How many pixels of the rectangle differ from the same pixels of an
  // earlier `region` by more than `tolerance` in a channel.
  int count_unlike(int x0, int y0, int x1, int y1, const std::vector<uint32_t>& earlier, int tolerance);
  // Writes this frame's picture as a BMP (for looking at a stop by eye).
  void save_picture(const std::string& path);
  // Records a failed check of the current step; the play goes on.
  void fail(const std::string& what);

  void start() override;
  void window_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void update_before_processes(double step) override;
  void draw_after_processes() override;
  // Each frame the driver lets the game draw is one a step may look at,
  // still or not.
  bool picture_wanted() override { return true; }

 private:
  struct step {
    std::string name;
    int budget;
    step_fn run;
    bool drawn = true;
  };
  // A key, or a pad button when `button` is set, to let go of.
  struct pending_release {
    SDL_Keycode key;
    int frames_left;
    int button = -1;
  };
  void read_picture();
  void release_keys();
  void after_frame();
  void push_quit();

  frame_service& game_;
  std::vector<step> steps_;
  size_t next_ = 0;
  int step_frames_ = 0;
  std::vector<std::string> failures_;
  std::vector<pending_release> releases_;
  std::vector<uint32_t> picture_;
  int picture_width_ = 0, picture_height_ = 0;
  bool picture_read_ = false;
  bool frame_drawn_ = false;
  bool undrawn_frame_ran_ = false;
  bool look_asked_ = false;
  bool quit_posted_ = false;
  int pad_device_ = -1;
  SDL_Joystick* pad_ = nullptr;
};
