// A compiled and linked GLSL ES 3.00 program, deleted with its owner. Needs a current context.
#pragma once

#include <string>
#include <string_view>

namespace render {

class ShaderProgram {
public:
    // Compiles both stages; an error (with the driver's message) is logged and leaves the
    // program invalid, which draws nothing.
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool IsValid() const { return program_ != 0; }
    unsigned int Id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned int program_ = 0;
};

} // namespace render
