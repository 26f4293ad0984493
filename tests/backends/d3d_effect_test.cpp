/*
 * Writes small effect files into the test's folder, creates effects from them and follows them
 * through lookup, failure, drawing and release. The effects share one current slot, which Begin
 * fills and releasing the current effect empties, so the first test reads D3DEffect::current() and
 * the log side by side.
 */
#include <gtest/gtest.h>

#include "backends/d3d_effect.h"
#include "d3d_fixture.h"

namespace {

class D3DEffectTest : public D3DFixture {
 protected:
  // The colour argument is pasted into the fragment shader as source text: "1.0" leaves Colour as
  // it is, while an unknown identifier yields a file that cannot compile.
  std::u16string effect_file(const std::string& name, const std::string& colour)
  {
    return write_file(name,
                      "// fills with one colour\n"
                      "technique Fill\n"
                      "pass P0\n"
                      "vertex\n"
                      "uniform mat4 World;\n"
                      "void main() { gl_Position = d3d_position(World * vec4(a_position.xyz, 1.0)); }\n"
                      "fragment\n"
                      "uniform vec4 Colour;\n"
                      "out vec4 o_color;\n"
                      "void main() { o_color = Colour * " +
                          colour +
                          "; }\n"
                          "end\n");
  }
};

TEST_F(D3DEffectTest, BeginningASecondEffectEndsTheFirstWithALine)
{
  D3DEffect *a = nullptr, *b = nullptr;
  ASSERT_EQ(D3DEffect::Create(&a, effect_file("a.fx", "1.0").c_str()), S_OK);
  ASSERT_EQ(D3DEffect::Create(&b, effect_file("b.fx", "1.0").c_str()), S_OK);
  EXPECT_EQ(*a->name, u"a.fx");
  ASSERT_EQ(a->Begin(), S_OK);
  log_lines log;
  ASSERT_EQ(b->Begin(), S_OK);
  EXPECT_EQ(log.take(), ": a.fx\n");
  EXPECT_EQ(D3DEffect::current(), b);
  // Opened only after the first capture has been taken, because GoogleTest allows one capture of
  // standard error at a time.
  log_lines log2;
  b->Release();
  EXPECT_EQ(log2.take(), ": b.fx\n");
  EXPECT_EQ(D3DEffect::current(), nullptr);
  a->Release();
}

TEST_F(D3DEffectTest, FoundByPathWithoutCase)
{
  D3DEffect* e = nullptr;
  const std::u16string path = effect_file("Mixed.fx", "1.0");
  ASSERT_EQ(D3DEffect::Create(&e, path.c_str()), S_OK);
  std::u16string other = path;
  // Raises a to z alone, in the folder names as well as the file name: 'm' (109) becomes 'M' (77).
  for (auto& c : other)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  EXPECT_EQ(D3DEffect::Find(other.c_str()), e);
  e->Release();
  EXPECT_EQ(D3DEffect::Find(path.c_str()), nullptr);
}

TEST_F(D3DEffectTest, CompileErrorsReachTheLogBeforeTheErrorLine)
{
  const std::u16string path = effect_file("bad.fx", "undefined_name");
  D3DEffect* e = nullptr;
  log_lines log;
  EXPECT_EQ(D3DEffect::Create(&e, path.c_str()), D3DXERR_INVALIDDATA);
  EXPECT_EQ(e, nullptr);
  const std::string text = log.take();
  const size_t compiler = text.find("undefined_name");
  // The path is narrowed character by character, which holds only for ASCII paths.
  const size_t line = text.find(": D3DXERR_INVALIDDATA \"" + std::string(path.begin(), path.end()) + "\"");
  EXPECT_NE(compiler, std::string::npos) << text;
  EXPECT_NE(line, std::string::npos) << text;
  EXPECT_LT(compiler, line);
  log_lines none;
  EXPECT_EQ(D3DEffect::Create(&e, folder_.wide("missing.fx").c_str()), E_OUTOFMEMORY);
}

TEST_F(D3DEffectTest, PassesDrawWithTheirParameters)
{
  D3DEffect* e = nullptr;
  ASSERT_EQ(D3DEffect::Create(&e, effect_file("draw.fx", "1.0").c_str()), S_OK);
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  const D3DXVECTOR4 colour{0.0f, 1.0f, 0.0f, 1.0f};
  e->effect->SetMatrix("World", &id);
  e->effect->SetVector("Colour", &colour);
  ASSERT_EQ(e->effect->SetTechnique(e->effect->GetTechniqueByName("Fill")), S_OK);
  uint32_t passes = 0;
  ASSERT_EQ(e->effect->Begin(&passes, 0), S_OK);
  EXPECT_EQ(passes, 1u);
  e->effect->BeginPass(0);
  // With World as identity these corners are already in clip space and cover the whole target;
  // each vertex is three floats, hence the stride of 12.
  const float quad[4][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
  dev()->SetFVF(D3DFVF_XYZ);
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 12);
  e->effect->EndPass();
  e->effect->End();
  EXPECT_EQ(pixel(640, 360), 0xFF00FF00u);
  // No shader program may stay bound once End has run.
  EXPECT_EQ(dev()->GetShaderProgram(), 0u);
  e->Release();
}

}  // namespace
