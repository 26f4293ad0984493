// The one translation unit that holds the stb image reader and writer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// Only the picture formats the game's data use. The packaged reader's
// portable-anymap path reads past its buffer on 16-bit files, and none of
// these formats is one a player's data would hold.
#define STBI_NO_PNM
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop
