/*
 * Compiles and links GL programs from shader bodies that carry no version line of their own. Build
 * puts the header for the context's dialect before each body, compiles both stages and links them,
 * and stores the program only after success. Failures return the driver's log through error and
 * free what was made so far. The other methods work on the stored program, so Build comes first.
 */
#include "app/render/shader.h"

#include <epoxy/gl.h>

namespace mordane
{

std::string PrepareShaderSource(std::string_view body, GlApi api, ShaderStage stage, std::string_view defines)
{
    std::string source;
    source.reserve(body.size() + defines.size() + 96);
    if (api == GlApi::Es)
    {
        // The version line must come before everything else in the source, so defines and body
        // follow it.
        source += "#version 300 es\n";
        source += "precision highp float;\nprecision highp int;\n";
        if (stage == ShaderStage::Fragment)
        {
            source += "precision mediump sampler2D;\nprecision mediump sampler2DShadow;\n";
        }
    }
    else
    {
        source += "#version 330 core\n";
    }
    // Nothing is inserted between the two, so non-empty defines must end with a newline or the
    // body would join their last line.
    source += defines;
    source += body;
    return source;
}

namespace
{
std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program)
    {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    else
    {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero and may be 0 when there is no log. At least one
    // byte is kept, and the loop below trims the padding.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
    {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    }
    else
    {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
    {
        log.pop_back();
    }
    return log;
}

GLuint Compile(GLenum type, const std::string& source, std::string& log)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

Shader::~Shader()
{
    Release();
}

void Shader::Release()
{
    if (program_ != 0)
    {
        glDeleteProgram(program_);
        program_ = 0;
    }
}

bool Shader::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                   GlApi api, std::string& error, std::string_view defines)
{
    // The old program goes first, so a failed rebuild leaves the shader empty rather than holding
    // the previous version.
    Release();
    std::string log;
    const GLuint vs =
        Compile(GL_VERTEX_SHADER, PrepareShaderSource(vertexBody, api, ShaderStage::Vertex, defines), log);
    if (vs == 0)
    {
        error = "Shader '" + std::string(name) + "' vertex stage: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER,
                              PrepareShaderSource(fragmentBody, api, ShaderStage::Fragment, defines), log);
    if (fs == 0)
    {
        glDeleteShader(vs);
        error = "Shader '" + std::string(name) + "' fragment stage: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the stages' own compiled forms are freed now rather than with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        error = "Shader '" + std::string(name) + "' link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void Shader::Use() const
{
    glUseProgram(program_);
}

// Gives -1 when the linked program has no such active uniform, which includes one the driver
// removed as unused.
int Shader::Location(const char* uniform) const
{
    return glGetUniformLocation(program_, uniform);
}

void Shader::SetSamplerUnit(const char* uniform, int unit) const
{
    // glUniform1i writes to the program in use, so this one is bound first and stays bound. The
    // unit is kept in the program, so setting it once after Build is enough.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, uniform), unit);
}

} // namespace mordane
