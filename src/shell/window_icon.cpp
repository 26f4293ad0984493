/*
 * Maps icon ids to picture files, decodes them and hands the pixels to SDL as the window's icon.
 * The id is recorded separately, so callers can put back the earlier icon with the value that
 * set_window_icon() returned.
 */
#include "shell/window_icon.h"

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "platform/image_decode.h"
#include "shell/main_window.h"

#include <SDL.h>

namespace {

// An icon is a few kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxIconFile = 1 << 20;
constexpr uint32_t kMaxIconEdge = 256;

int current_icon = kProgramIcon;

const char16_t* icon_path(int id)
{
  switch (id) {
    case kProgramIcon:
      return u"bmp\\icon\\program.png";
    case kNotepadIcon:
      return u"bmp\\icon\\notepad.png";
    case kDisguiseIcon:
      return u"bmp\\icon\\disguise.png";
    default:
      return nullptr;
  }
}

}  // namespace

icon_picture load_icon_picture(int id)
{
  icon_picture picture;
  const char16_t* path = icon_path(id);
  if (!path) {
    debug_log("Error: window icon %d: no such icon", id);
    return picture;
  }
  std::size_t size = 0;
  const loaded_block bytes = read_data_file(path, &size, kMaxIconFile);
  DecodedImage image;
  // The order matters: faces[0] is used below only because an empty list was ruled out here.
  if (!bytes || !decode_image(bytes.data(), size, &image) || image.faces.empty() || image.info.width > kMaxIconEdge ||
      image.info.height > kMaxIconEdge) {
    debug_log("Error: window icon %d: the picture cannot be read", id);
    return picture;
  }
  picture.width = int(image.info.width);
  picture.height = int(image.info.height);
  picture.pixels = std::move(image.faces[0]);
  return picture;
}

int window_icon() { return current_icon; }

int set_window_icon(int id)
{
  const int previous = current_icon;
  // Recorded before anything can fail, so the id changes even with no window or an unreadable
  // picture.
  current_icon = id;
  SDL_Window* window = main_window::window_sdl();
  if (!window) return previous;
  icon_picture picture = load_icon_picture(id);
  if (picture.empty()) return previous;
  // The surface borrows the pixels instead of copying them, so picture must outlive it. Each row
  // is width * 4 bytes, with no padding.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    debug_log("Error: window icon %d: %s", id, SDL_GetError());
    return previous;
  }
  SDL_SetWindowIcon(window, surface);
  // Frees the surface only; the pixels still belong to picture.
  SDL_FreeSurface(surface);
  return previous;
}
