#pragma once
// GLSL programs. Shader bodies are written once, without a #version line, in the common subset
// of GLSL 3.30 and GLSL ES 3.00; the prefix picks the dialect of the context at hand.
#include <string>
#include <string_view>

#include "app/render/gl_context.h"

namespace mordane
{

enum class ShaderStage
{
    Vertex,
    Fragment,
};

// "#version 330 core" for desktop GL; "#version 300 es" and precision lines for ES. `defines`
// (lines like "#define FOG 1\n") go after the prefix so one body serves several quality levels.
std::string PrepareShaderSource(std::string_view body, GlApi api, ShaderStage stage,
                                std::string_view defines = {});

class Shader
{
  public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure `error` names the shader, the stage and the driver's log.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlApi api,
               std::string& error, std::string_view defines = {});
    void Release();
    void Use() const;
    // -1 when the uniform is absent or optimised away; look locations up once after Build.
    int Location(const char* uniform) const;
    // Binds a sampler uniform to a texture unit (done once; the program remembers it).
    void SetSamplerUnit(const char* uniform, int unit) const;
    unsigned id() const { return program_; }
    bool valid() const { return program_ != 0; }

  private:
    unsigned program_ = 0;
};

} // namespace mordane
