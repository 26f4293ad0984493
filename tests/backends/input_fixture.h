#pragma once
// A headless window with the input object set up as start-up does, and a
// way to deliver SDL events through the window messages to the input object.
#include "backends/input/di_application.h"
#include "platform/active_window.h"
#include "platform/input/input_events.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("input", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    platform::input::set_active_window(window_);
    ASSERT_EQ(DIApplication::Initialize(window_), S_OK);
    DIApplication::SetUpMouseAndKeyboard();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void TearDown() override
  {
    DIApplication::Terminate();
    platform::input::set_active_window(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  // Pushes the event, then pumps the queue through the message translation
  // into the input object, as the window procedure does.
  void deliver(SDL_Event event)
  {
    SDL_PushEvent(&event);
    SDL_Event e;
    std::vector<platform::window_message> messages;
    while (SDL_PollEvent(&e)) platform::input::translate_event(e, messages);
    for (const auto& m : messages) DIApplication::OnMessage(m);
  }

  void key(SDL_Scancode code, bool down)
  {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.windowID = SDL_GetWindowID(window_);
    deliver(e);
  }

  // One frame: advance the input clock and poll.
  void poll_at(double clock)
  {
    g_input->input_clock = clock;
    DIApplication::Poll(7);
  }

  SDL_Window* window_ = nullptr;
};
