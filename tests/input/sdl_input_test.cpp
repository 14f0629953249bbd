// SDL2 events become the keys and pointer the game reads; gamepads and keys share virtual keys.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/sdl_input.h"

namespace pim {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

TEST(SdlInput, KeysPadAndStickHoldTheSameArrowUntilAllLetGo) {
  Engine engine;
  auto& in = engine.addSystem(std::make_unique<Input>());
  SdlInput sdl(in);
  sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyDown(Key::RightArrow));
  sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKey(Key::RightArrow));  // the d-pad still holds it
  sdl.handle(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyUp(Key::RightArrow));

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = -30000;
  sdl.handle(axis);
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKey(Key::LeftArrow));
  EXPECT_TRUE(in.getKeyDown(Key::UpArrow));
  EXPECT_TRUE(in.getKeyDown(Key::Alpha2));
}

TEST(SdlInput, BoundKeysAndButtonsPressTheGameKeysTheyAreBoundTo) {
  Engine engine;
  auto& in = engine.addSystem(std::make_unique<Input>());
  SdlInput sdl(in);
  ASSERT_TRUE(sdl.bindKey(Key::LeftArrow, "Left"));
  ASSERT_TRUE(sdl.bindKey(Key::LeftArrow, "A"));
  ASSERT_TRUE(sdl.bindPadButton(Key::UpArrow, "b"));
  EXPECT_FALSE(sdl.bindKey(Key::LeftArrow, "Lefty"));
  EXPECT_FALSE(sdl.bindPadButton(Key::UpArrow, "z"));
  // A bound to LeftArrow no longer presses the game's A; Left and A share the arrow.
  sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_A));
  sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyDown(Key::LeftArrow));
  EXPECT_FALSE(in.getKey(Key::A));
  sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_A));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKey(Key::LeftArrow));  // Left still holds it
  sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  // An unbound key still presses the game key of its own name.
  sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_R));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyUp(Key::LeftArrow));
  EXPECT_TRUE(in.getKeyDown(Key::R));
  // With buttons bound only they count: B is up now, A is nothing.
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyDown(Key::UpArrow));
  EXPECT_FALSE(in.getKey(Key::Alpha1));
}

TEST(SdlInput, PointerAndTouchesLandInTheLetterboxedPicture) {
  Engine engine;
  auto& in = engine.addSystem(std::make_unique<Input>());
  SdlInput sdl(in);
  // A 960x600-point window on a 2x screen: 1920x1200 pixels, picture 1920x1080 at y = 60.
  sdl.setDrawableSize(1920, 1080);
  sdl.setTouchArea(1920, 1200);
  sdl.setPointerMapping(2, 2, 0, 60);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 480;
  m.button.y = 300;
  sdl.handle(m);
  engine.frame(1 / 60.f);
  EXPECT_EQ(in.mousePosition(), (Vec2{960, 540}));
  EXPECT_EQ(in.screenSize(), (Vec2{1920, 1080}));
  m.type = SDL_MOUSEBUTTONUP;
  sdl.handle(m);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.05f;  // on the top bar
  sdl.handle(f);
  engine.frame(1 / 60.f);
  EXPECT_EQ(in.mousePosition(), (Vec2{480, 0}));
}

TEST(SdlInput, LosingFocusReleasesKeysAndPadsSoNothingStaysHeld) {
  Engine engine;
  auto& in = engine.addSystem(std::make_unique<Input>());
  SdlInput sdl(in);
  sdl.handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  engine.frame(1 / 60.f);
  ASSERT_TRUE(in.getKey(Key::LeftArrow));
  ASSERT_TRUE(in.getKey(Key::UpArrow));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl.handle(focus);
  engine.frame(1 / 60.f);
  EXPECT_FALSE(in.getKey(Key::LeftArrow));
  EXPECT_FALSE(in.getKey(Key::UpArrow));
  EXPECT_TRUE(in.getKeyUp(Key::LeftArrow));
  EXPECT_FALSE(in.anyKey());

  // The key-up events that arrive after the focus came back change nothing, and a new press
  // holds the key again.
  sdl.handle(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  engine.frame(1 / 60.f);
  EXPECT_FALSE(in.getKey(Key::LeftArrow));
  sdl.handle(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyDown(Key::LeftArrow));
}

TEST(SdlInput, FirstFingerIsThePrimaryPointerAndFingersAreCounted) {
  Engine engine;
  auto& in = engine.addSystem(std::make_unique<Input>());
  SdlInput sdl(in);
  sdl.setDrawableSize(1000, 500);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.2f;
  sdl.handle(f);
  f.tfinger.fingerId = 8;
  sdl.handle(f);
  // SDL's synthesised mouse event for the same touch is ignored.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  sdl.handle(m);
  engine.frame(1 / 60.f);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{500, 100}));
  f.type = SDL_FINGERUP;
  f.tfinger.fingerId = 7;
  sdl.handle(f);
  engine.frame(1 / 60.f);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_EQ(in.touchCount(), 1);
}

}  // namespace
}  // namespace pim
