// Shader compilation with the driver's messages in the log.
#include "platform/render/ShaderProgram.h"

#include "platform/engine/Log.h"

#include <GLES3/gl3.h>

#include <vector>

namespace render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so `text.data()` is a valid empty string even when the driver
    // reports a log length of zero.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, a name GL never gives to a shader, so the constructor can test the handle
// itself.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::LogError("shader '" + std::string(name) +
                         "' does not compile: " + InfoLog(shader, false));
        // Returning 0 loses the handle, so the failed shader has to be freed here, after its log
        // has been read.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource,
                             const char* fragmentSource) {
    // Both stages are compiled before either result is tested, so errors in both reach the log in
    // one run.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            engine::LogError("shader '" + std::string(name) +
                             "' does not link: " + InfoLog(program_, true));
            glDeleteProgram(program_);
            // Back to 0, so `IsValid` reports the failure and the destructor does not delete the
            // program a second time.
            program_ = 0;
        }
    }
    // GL keeps an attached shader until its program goes, so a linked program is unharmed. If only
    // one stage compiled, this frees it.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

int ShaderProgram::Uniform(const char* name) const {
    // GL also answers -1 for a name that is no active uniform, so a caller cannot tell the two
    // cases apart.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

void ShaderProgram::Use() const {
    // An invalid program binds 0, which unsets the previous program instead of leaving it in use.
    glUseProgram(program_);
}

} // namespace render
