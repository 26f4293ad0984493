/*
 * Reads key states from the shared input object, where bit 0x80 marks a pressed key; without that
 * object nothing is held.
 */
#include "camp/held_keys.h"

#include "backends/input/di_application.h"
#include "platform/input/virtual_keys.h"

namespace tobiro::camp {
namespace {

bool held(int key) { return g_input && (g_input->keys[key] & 0x80) != 0; }

}  // namespace

bool shift_held() { return held(vk::LSHIFT) || held(vk::RSHIFT); }
bool control_held() { return held(vk::LCONTROL) || held(vk::RCONTROL); }

}  // namespace tobiro::camp
