/*
 * Loads a small text format of techniques and passes, builds one GL program per pass, and feeds
 * parameters to it. Parsing collects the sources first and compiling follows, so shared code
 * reaches every pass wherever it stands in the text. Setters only store values by name;
 * CommitChanges, which BeginPass also calls, copies them into the current program. Calls must nest
 * as Begin, BeginPass, EndPass, End, and End puts back the shader program the device had before.
 */
#include "platform/d3dx9_effect.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/d3d9_ffp.h"
#include "platform/d3d9_impl.h"

// State behind ID3DXEffect. The technique list is not changed after creation, so pointers to
// technique names can serve as handles for the life of the effect.
struct D3DXEffectData {
  struct Pass {
    std::string name;
    // 0 until built; the cleanup paths delete only programs that are not 0.
    GLuint program = 0;
  };
  struct Technique {
    std::string name;
    std::vector<Pass> passes;
  };
  // One named parameter, holding either numbers or a texture. Entries appear when first set,
  // whether or not a program uses the name.
  struct Param {
    std::vector<float> values;
    bool raw = false;  // set by SetValue: int uniforms take the bits
    // Holds a reference, dropped when it is replaced or the effect is destroyed.
    IDirect3DBaseTexture9* texture = nullptr;
  };
  IDirect3DDevice9Ex* device = nullptr;
  std::vector<Technique> techniques;
  std::map<std::string, Param> params;
  // Index into techniques. It is always valid, since text without a technique is rejected.
  size_t current = 0;
  bool begun = false;
  // -1 outside a pass.
  int pass = -1;
  uint32_t saved_program = 0;
};

namespace {

// Put before every vertex source. d3d_position converts clip coordinates: it negates y, shifts by
// half a pixel, and maps depth from 0..w to -w..w. d3d_screen_position takes pixels with a
// reciprocal w: with a viewport at 0 and 640 wide, x = 319.5 gives 320 / 640 * 2 - 1 = 0. It
// multiplies by w again so that the later perspective division cancels out. Compile messages count
// lines from the shared code on, not from the top of the effect text.
const char* kVertexPrelude =
    "#version 330 core\n"
    "in vec4 a_position;\nin vec3 a_normal;\nin vec4 a_diffuse;\nin vec4 a_specular;\n"
    "in vec4 a_tex0;\nin vec4 a_tex1;\nin vec4 a_tex2;\nin vec4 a_tex3;\n"
    "in vec4 a_tex4;\nin vec4 a_tex5;\nin vec4 a_tex6;\nin vec4 a_tex7;\n"
    "uniform vec4 u_vp, u_clip_plane;\n"
    "vec4 d3d_position(vec4 c) {\n"
    "  gl_ClipDistance[0] = dot(c, u_clip_plane);\n"
    "  return vec4(c.x + c.w / u_vp.z, -c.y + c.w / u_vp.w, c.z * 2.0 - c.w, c.w);\n"
    "}\n"
    "vec4 d3d_screen_position(vec4 p) {\n"
    "  gl_ClipDistance[0] = 1.0;\n"
    "  float w = p.w != 0.0 ? 1.0 / p.w : 1.0;\n"
    "  vec2 ndc = vec2((p.x + 0.5 - u_vp.x) / u_vp.z, (p.y + 0.5 - u_vp.y) / u_vp.w) * 2.0 - 1.0;\n"
    "  return vec4(ndc * w, (p.z * 2.0 - 1.0) * w, w);\n"
    "}\n"
    "#line 1\n";
const char* kFragmentPrelude = "#version 330 core\n#line 1\n";

// Also strips carriage returns, so text with CRLF line ends matches the keywords.
std::string trim(const std::string& s)
{
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The code of every pass, and the code all passes share.
struct effect_sources {
  // Vertex and fragment code of each pass, in one flat list across all techniques;
  // D3DXCreateEffect walks it in the same order as the passes.
  std::vector<std::pair<std::string, std::string>> passes;
  std::string shared_vertex, shared_fragment;
};

// Reads the text line by line. A section stays open until the next technique, pass, shared or end
// line, or the end of the text, and finish_pass then stores what was gathered. Keywords are
// recognised even among shader lines, so a code line consisting only of "end" closes the section.
bool parse(const std::string& text, std::vector<D3DXEffectData::Technique>* techs, effect_sources* sources,
           std::string* error)
{
  enum { none, vertex, fragment } mode = none;
  size_t pos = 0;
  int line_no = 0;
  std::string vs, fs;
  bool in_pass = false;
  bool in_shared = false;
  const auto finish_pass = [&]() -> bool {
    // Shared code is appended, so there may be several shared sections, and either half may be
    // empty.
    if (in_shared) {
      sources->shared_vertex += vs;
      sources->shared_fragment += fs;
      vs.clear();
      fs.clear();
      in_shared = false;
      return true;
    }
    if (!in_pass) return true;
    // A pass must have both halves of its own; shared code does not stand in for a missing one.
    if (vs.empty() || fs.empty()) {
      *error = "effect(" + std::to_string(line_no) + "): pass without vertex and fragment code";
      return false;
    }
    sources->passes.emplace_back(vs, fs);
    vs.clear();
    fs.clear();
    in_pass = false;
    return true;
  };
  // Up to and including the size, so a last line without a newline is still read. Setting pos to
  // nl + 1 then ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    const std::string raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    const std::string line = trim(raw);
    const auto word = [&](const char* w) {
      const size_t n = std::strlen(w);
      // The keyword must be the whole line or be followed by a blank, so "pass P0" matches and
      // "passes" does not.
      return line.compare(0, n, w) == 0 && (line.size() == n || line[n] == ' ' || line[n] == '\t');
    };
    if (word("technique")) {
      if (!finish_pass()) return false;
      mode = none;
      techs->push_back({trim(line.substr(9)), {}});
      continue;
    }
    if (word("pass")) {
      if (!finish_pass()) return false;
      // Without this check the pass would be added to a technique that does not exist.
      if (techs->empty()) {
        *error = "effect(" + std::to_string(line_no) + "): pass outside a technique";
        return false;
      }
      mode = none;
      techs->back().passes.push_back({trim(line.substr(4)), 0});
      in_pass = true;
      continue;
    }
    if (line == "shared") {
      if (!finish_pass()) return false;
      mode = none;
      in_shared = true;
      continue;
    }
    // Only a section keyword inside a pass or shared block; elsewhere the line falls through to
    // the error below.
    if ((in_pass || in_shared) && line == "vertex") {
      mode = vertex;
      continue;
    }
    if ((in_pass || in_shared) && line == "fragment") {
      mode = fragment;
      continue;
    }
    if (line == "end") {
      if (!finish_pass()) return false;
      mode = none;
      continue;
    }
    if (mode == vertex) {
      // The untrimmed line is kept, so indentation and line counts in the shader code are
      // preserved.
      vs += raw + "\n";
      continue;
    }
    if (mode == fragment) {
      fs += raw + "\n";
      continue;
    }
    // Outside shader code only blank lines and // comments may remain.
    if (!line.empty() && line.compare(0, 2, "//") != 0) {
      *error = "effect(" + std::to_string(line_no) + "): unexpected \"" + line + "\"";
      return false;
    }
  }
  if (!finish_pass()) return false;
  if (techs->empty()) {
    *error = "effect: no technique";
    return false;
  }
  // Begin and BeginPass index into the current technique's passes, so an empty technique is
  // refused here.
  for (const auto& t : *techs)
    if (t.passes.empty()) {
      *error = "effect: technique " + t.name + " has no pass";
      return false;
    }
  return true;
}

}  // namespace

ID3DXEffect::ID3DXEffect() : d_(std::make_unique<D3DXEffectData>()) {}

ID3DXEffect::~ID3DXEffect()
{
  // Must come first: it hands the saved program back to the device before this effect's programs
  // are deleted.
  if (d_->begun) End();
  // Held draws may still be waiting to run with the programs.
  if (d_->device) {
    d_->device->impl().touch();
    d_->device->impl().frame_opened();
  }
  for (auto& [n, p] : d_->params) d3d_release(p.texture);
  for (auto& t : d_->techniques)
    for (auto& p : t.passes)
      if (p.program) glDeleteProgram(p.program);
  // Last, because the steps above still use the device.
  if (d_->device) d_->device->Release();
}

HRESULT D3DXCreateEffect(IDirect3DDevice9Ex* device, const void* data, uint32_t size, const void*, const void*,
                         uint32_t, const void*, ID3DXEffect** effect, ID3DXBuffer** errors)
{
  // Cleared before anything can fail, so the caller can test it after any result.
  if (errors) *errors = nullptr;
  if (!device || !data || !size || !effect) return D3DERR_INVALIDCALL;
  *effect = nullptr;
  // The size may include the terminating NUL of a C string; any at the end would otherwise count
  // as part of the last line.
  std::string text(static_cast<const char*>(data), size);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::vector<D3DXEffectData::Technique> techs;
  effect_sources sources;
  std::string error;
  if (parse(text, &techs, &sources, &error)) {
    // Counts passes across techniques, to match the flat list of sources.
    size_t k = 0;
    for (auto& t : techs) {
      for (auto& p : t.passes) {
        const auto& src = sources.passes[k++];
        p.program = gl_build_program(kVertexPrelude + sources.shared_vertex + src.first,
                                     kFragmentPrelude + sources.shared_fragment + src.second, &error);
        if (!p.program) break;
      }
      if (!error.empty()) break;
    }
  }
  // An error from parsing or building ends here. Programs already built are deleted, and the
  // message goes into a buffer that the caller must release.
  if (!error.empty()) {
    for (auto& t : techs)
      for (auto& p : t.passes)
        if (p.program) glDeleteProgram(p.program);
    if (errors) *errors = new ID3DXBuffer(error);
    return D3DXERR_INVALIDDATA;
  }
  auto* e = new ID3DXEffect;
  // The effect keeps the device alive until its own destructor.
  device->AddRef();
  e->d_->device = device;
  e->d_->techniques = std::move(techs);
  *effect = e;
  return S_OK;
}

D3DXHANDLE ID3DXEffect::GetTechniqueByName(const char* name)
{
  if (!name) return nullptr;
  // The handle is the stored name itself, so it must not be used after the effect is gone.
  for (const auto& t : d_->techniques)
    if (t.name == name) return t.name.c_str();
  return nullptr;
}

HRESULT ID3DXEffect::SetTechnique(D3DXHANDLE technique)
{
  if (!technique) return D3DERR_INVALIDCALL;
  for (size_t i = 0; i < d_->techniques.size(); ++i) {
    // Compares the text, not the pointer, so a plain name works as well as a handle.
    if (d_->techniques[i].name == technique) {
      d_->current = i;
      return S_OK;
    }
  }
  return D3DERR_INVALIDCALL;
}

D3DXHANDLE ID3DXEffect::GetCurrentTechnique() { return d_->techniques[d_->current].name.c_str(); }

HRESULT ID3DXEffect::Begin(uint32_t* passes, uint32_t)
{
  // Begin does not nest; a second call would overwrite the saved program with one of the effect's
  // own.
  if (d_->begun) return D3DERR_INVALIDCALL;
  d_->begun = true;
  d_->saved_program = d_->device->GetShaderProgram();
  if (passes) *passes = uint32_t(d_->techniques[d_->current].passes.size());
  return S_OK;
}

HRESULT ID3DXEffect::BeginPass(uint32_t pass)
{
  const auto& t = d_->techniques[d_->current];
  if (!d_->begun || pass >= t.passes.size()) return D3DERR_INVALIDCALL;
  // Set before CommitChanges, which uses it to find the program.
  d_->pass = int(pass);
  d_->device->SetShaderProgram(t.passes[pass].program);
  return CommitChanges();
}

// Copies the stored parameters into the current pass's program. Call it again after changing
// parameters inside a pass, since the setters do not reach GL. Uniforms are walked twice: the
// first walk reserves units for the stage samplers, the second fills everything else around them.
HRESULT ID3DXEffect::CommitChanges()
{
  if (d_->pass < 0) return D3DERR_INVALIDCALL;
  const GLuint prog = d_->techniques[d_->current].passes[size_t(d_->pass)].program;
  d_->device->impl().touch();
  glUseProgram(prog);
  // Records the direct glUseProgram call, so the device's note of the bound program agrees with
  // GL.
  d_->device->impl().bound_program = prog;
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  const auto uniform = [&](GLint i, std::string& key, GLint& n, GLenum& type) {
    char name[256];
    glGetActiveUniform(prog, GLuint(i), sizeof name, nullptr, &n, &type, name);
    key = name;
    // GL reports an array uniform as "name[0]". The key drops the bracket to match the parameter
    // name, while the location is looked up with the full name.
    if (const size_t br = key.find('['); br != std::string::npos) key.resize(br);
    return glGetUniformLocation(prog, name);
  };
  const auto is_sampler = [](GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE; };
  // A sampler "Stage0".."Stage7" reads what the device has on that stage, so
  // a pass can draw what the fixed stages were given; the other samplers
  // take the units those leave free, with the effect's own textures.
  const auto stage_of = [](const std::string& key) {
    return key.size() == 6 && key.compare(0, 5, "Stage") == 0 && key[5] >= '0' && key[5] <= '7' ? key[5] - '0' : -1;
  };
  // One bit per texture unit claimed by a stage sampler. With Stage0 and Stage2 in use this is 5,
  // and the effect's own samplers get units 1, 3, 4 and so on.
  uint32_t stages_taken = 0;
  for (GLint i = 0; i < count; ++i) {
    std::string key;
    GLint n = 0;
    GLenum type = 0;
    const GLint loc = uniform(i, key, n, type);
    if (!is_sampler(type) || stage_of(key) < 0) continue;
    glUniform1i(loc, stage_of(key));
    stages_taken |= 1u << stage_of(key);
  }
  uint32_t unit = 0;
  for (GLint i = 0; i < count; ++i) {
    std::string key;
    GLint n = 0;
    GLenum type = 0;
    const GLint loc = uniform(i, key, n, type);
    if (is_sampler(type)) {
      if (stage_of(key) >= 0) continue;
      while (stages_taken >> unit & 1) ++unit;
      glUniform1i(loc, GLint(unit));
      auto it = d_->params.find(key);
      // A sampler with no texture set clears its unit, so it does not pick up whatever was bound
      // there before.
      d_->device->SetTexture(unit, it != d_->params.end() ? it->second.texture : nullptr);
      ++unit;
      continue;
    }
    auto it = d_->params.find(key);
    // A uniform the effect has no numbers for keeps the value already in the program.
    if (it == d_->params.end() || it->second.values.empty()) continue;
    const std::vector<float>& v = it->second.values;
    // The counts below are the smaller of the array length and the whole elements stored, so no
    // read passes the end of the values. A vec4 array of 8 given 12 floats gets 3 elements.
    const GLsizei elems = std::max<GLsizei>(1, n);
    switch (type) {
      case GL_FLOAT:
        glUniform1fv(loc, std::min<GLsizei>(elems, GLsizei(v.size())), v.data());
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(loc, std::min<GLsizei>(elems, GLsizei(v.size() / 2)), v.data());
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(loc, std::min<GLsizei>(elems, GLsizei(v.size() / 3)), v.data());
        break;
      case GL_FLOAT_VEC4:
        glUniform4fv(loc, std::min<GLsizei>(elems, GLsizei(v.size() / 4)), v.data());
        break;
      case GL_FLOAT_MAT4:
        // Not transposed: the rows in memory become GLSL columns, so matrix * vector in the shader
        // equals the row-vector product of Direct3D.
        glUniformMatrix4fv(loc, std::min<GLsizei>(elems, GLsizei(v.size() / 16)), GL_FALSE, v.data());
        break;
      case GL_INT:
        // SetValue stored integer bits in the float array, so they are copied out unchanged;
        // converting them as floats would give wrong numbers.
        if (it->second.raw) {
          std::vector<GLint> bits(std::min<size_t>(size_t(elems), v.size()));
          std::memcpy(bits.data(), v.data(), bits.size() * sizeof(GLint));
          glUniform1iv(loc, GLsizei(bits.size()), bits.data());
        } else {
          // SetInt stored the number as a float, so 7 went in as 7.0 and comes back as 7.
          glUniform1i(loc, GLint(v[0]));
        }
        break;
      case GL_BOOL:
        glUniform1i(loc, GLint(v[0]));
        break;
      default:
        break;
    }
  }
  return S_OK;
}

HRESULT ID3DXEffect::EndPass()
{
  if (d_->pass < 0) return D3DERR_INVALIDCALL;
  // Only closes the pass; the device keeps the pass's program until the next BeginPass or End.
  d_->pass = -1;
  return S_OK;
}

HRESULT ID3DXEffect::End()
{
  if (!d_->begun) return D3DERR_INVALIDCALL;
  d_->begun = false;
  // Also closes a pass left open, so End can be called without EndPass.
  d_->pass = -1;
  d_->device->SetShaderProgram(d_->saved_program);
  return S_OK;
}

HRESULT ID3DXEffect::SetFloatArray(D3DXHANDLE name, const float* values, uint32_t count)
{
  if (!name || (!values && count)) return D3DERR_INVALIDCALL;
  d_->device->impl().touch();
  D3DXEffectData::Param& p = d_->params[name];
  // Copies the numbers, so the caller's array is free afterwards. A count of 0 leaves the
  // parameter empty, and CommitChanges then skips it.
  p.values.assign(values, values + count);
  p.raw = false;
  return S_OK;
}

// Takes data in whole 4-byte units and keeps the bits as they are, without converting. The raw
// flag tells CommitChanges to read them as integers for an int uniform.
HRESULT ID3DXEffect::SetValue(D3DXHANDLE name, const void* data, uint32_t bytes)
{
  if (!name || !data || bytes == 0 || bytes % sizeof(float) != 0) return D3DERR_INVALIDCALL;
  d_->device->impl().touch();
  D3DXEffectData::Param& p = d_->params[name];
  p.values.resize(bytes / sizeof(float));
  std::memcpy(p.values.data(), data, bytes);
  p.raw = true;
  return S_OK;
}

HRESULT ID3DXEffect::GetValue(D3DXHANDLE name, void* data, uint32_t bytes)
{
  if (!name || !data) return D3DERR_INVALIDCALL;
  auto it = d_->params.find(name);
  // Asking for fewer bytes than are stored copies the beginning; asking for more fails and leaves
  // the buffer untouched.
  if (it == d_->params.end() || it->second.values.size() * sizeof(float) < bytes) return D3DERR_INVALIDCALL;
  std::memcpy(data, it->second.values.data(), bytes);
  return S_OK;
}

HRESULT ID3DXEffect::SetFloat(D3DXHANDLE name, float value) { return SetFloatArray(name, &value, 1); }
// Goes through a float, which is exact for whole numbers up to 16777216 in size; SetValue keeps
// all 32 bits.
HRESULT ID3DXEffect::SetInt(D3DXHANDLE name, int value) { return SetFloat(name, float(value)); }
HRESULT ID3DXEffect::SetBool(D3DXHANDLE name, BOOL value) { return SetFloat(name, value ? 1.0f : 0.0f); }
HRESULT ID3DXEffect::SetVector(D3DXHANDLE name, const D3DXVECTOR4* v)
{
  return v ? SetFloatArray(name, &v->x, 4) : D3DERR_INVALIDCALL;
}
HRESULT ID3DXEffect::SetMatrix(D3DXHANDLE name, const D3DXMATRIX* m)
{
  // Reads the 16 elements as one run of floats starting at the first, row by row.
  return m ? SetFloatArray(name, &m->_11, 16) : D3DERR_INVALIDCALL;
}

HRESULT ID3DXEffect::SetTexture(D3DXHANDLE name, IDirect3DBaseTexture9* texture)
{
  if (!name) return D3DERR_INVALIDCALL;
  D3DXEffectData::Param& p = d_->params[name];
  // The new reference is taken before the old one is dropped, so setting the same texture again is
  // harmless. Null clears the parameter, and the device sees the change at the next CommitChanges.
  if (texture) texture->AddRef();
  d3d_release(p.texture);
  p.texture = texture;
  return S_OK;
}

HRESULT ID3DXEffect::GetFloat(D3DXHANDLE name, float* value)
{
  if (!name || !value) return D3DERR_INVALIDCALL;
  auto it = d_->params.find(name);
  // Fails for a name that was never given numbers, including one that only holds a texture. For
  // arrays the first number is returned.
  if (it == d_->params.end() || it->second.values.empty()) return D3DERR_INVALIDCALL;
  *value = it->second.values[0];
  return S_OK;
}

// Neither call touches the programs or the stored parameters.
HRESULT ID3DXEffect::OnLostDevice() { return S_OK; }
HRESULT ID3DXEffect::OnResetDevice() { return S_OK; }
