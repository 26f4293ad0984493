#pragma once
// Pixel formats of the device as bytes in memory: sizes, and conversion of one
// pixel to and from RGBA floats, so that any two supported formats convert.
#include <cstddef>
#include <cstdint>

#include "platform/d3d9_types.h"

// Bytes per pixel of a format the device stores, or 0 when it stores none.
uint32_t d3d_pixel_bytes(D3DFORMAT format);

// True for the depth and stencil formats.
bool d3d_is_depth_format(D3DFORMAT format);

// One pixel of `format` at `src` into r, g, b, a in 0..1 (floats unclamped).
// Channels a format lacks read as 1 (and colour as 0 for A8).
void d3d_decode_pixel(D3DFORMAT format, const uint8_t* src, float rgba[4]);
void d3d_encode_pixel(D3DFORMAT format, const float rgba[4], uint8_t* dst);

// A D3DCOLOR as RGBA floats.
void d3d_color_to_float(D3DCOLOR color, float rgba[4]);

// Converts a block of `width` x `height` pixels between formats.
void d3d_convert_rows(D3DFORMAT dst_format, uint8_t* dst, size_t dst_pitch, D3DFORMAT src_format, const uint8_t* src,
                      size_t src_pitch, uint32_t width, uint32_t height);

float d3d_half_to_float(uint16_t h);
uint16_t d3d_float_to_half(float f);
