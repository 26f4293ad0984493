#pragma once
// Effects: techniques of passes, each pass a GLSL program, with parameters
// set by name. The effect text is our own format:
//
//   // comment
//   technique Name
//   pass Name
//   vertex
//   ...GLSL body of the vertex shader...
//   fragment
//   ...GLSL body of the fragment shader...
//   end
//
// A "shared" block (the word "shared", then "vertex" and "fragment" parts as
// in a pass, then "end") holds GLSL put before the code of every pass, so the
// passes of an effect can share their functions and uniforms.
//
// "#version 330 core" is put in front of each shader, and vertex shaders get
// `vec4 d3d_position(vec4 clip)`, which turns a clip position computed with
// the game's row-vector matrices (v * M, passed to GLSL unchanged so that
// `M * v` computes it) into GL's, keeping the device's pixel centres.
// `vec4 d3d_screen_position(vec4 p)` places a pre-transformed vertex (x, y in
// pixels, z, rhw) as the fixed pipeline does. Vertex shaders also get the
// attributes of the fixed layout declared: a_position, a_normal, a_diffuse,
// a_specular, a_tex0..a_tex7.
//
// A sampler named Stage0..Stage7 reads the texture set on that stage of the
// device; the other samplers read the textures set on the effect.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9_buffer.h"
#include "platform/d3dx9_math.h"

using D3DXHANDLE = const char*;

struct D3DXEffectData;

class ID3DXEffect : public D3DUnknown {
 public:
  D3DXHANDLE GetTechniqueByName(const char* name);
  HRESULT SetTechnique(D3DXHANDLE technique);
  D3DXHANDLE GetCurrentTechnique();
  HRESULT Begin(uint32_t* passes, uint32_t flags);
  HRESULT BeginPass(uint32_t pass);
  HRESULT CommitChanges();
  HRESULT EndPass();
  HRESULT End();
  HRESULT SetFloat(D3DXHANDLE name, float value);
  HRESULT SetFloatArray(D3DXHANDLE name, const float* values, uint32_t count);
  HRESULT SetInt(D3DXHANDLE name, int value);
  HRESULT SetBool(D3DXHANDLE name, BOOL value);
  HRESULT SetVector(D3DXHANDLE name, const D3DXVECTOR4* value);
  HRESULT SetMatrix(D3DXHANDLE name, const D3DXMATRIX* value);
  HRESULT SetTexture(D3DXHANDLE name, IDirect3DBaseTexture9* texture);
  // A block of 32-bit words handed over as it is: an int array uniform gets
  // the words' bits, so integer fields inside a record of floats survive.
  HRESULT SetValue(D3DXHANDLE name, const void* data, uint32_t bytes);
  HRESULT GetFloat(D3DXHANDLE name, float* value);
  // The bytes last set for a value parameter; fails for one never set.
  HRESULT GetValue(D3DXHANDLE name, void* data, uint32_t bytes);
  HRESULT OnLostDevice();
  HRESULT OnResetDevice();

 private:
  friend HRESULT D3DXCreateEffect(IDirect3DDevice9Ex*, const void*, uint32_t, const void*, const void*, uint32_t,
                                  const void*, ID3DXEffect**, ID3DXBuffer**);
  ID3DXEffect();
  ~ID3DXEffect() override;
  std::unique_ptr<D3DXEffectData> d_;
};

enum : uint32_t { D3DXFX_NOT_CLONEABLE = 0x800, D3DXSHADER_SKIPVALIDATION = 0x2 };

// Parses and compiles the effect text; on failure `errors` (when given)
// receives the parser's or the GLSL compiler's message.
HRESULT D3DXCreateEffect(IDirect3DDevice9Ex* device, const void* data, uint32_t size, const void* defines,
                         const void* include, uint32_t flags, const void* pool, ID3DXEffect** effect,
                         ID3DXBuffer** errors);
