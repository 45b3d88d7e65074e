// A linked GL shader program, owned move-only, with its uniforms looked up by name.
#pragma once

#include <string>
#include <utility>

namespace engine::render::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // Compiles and links the two stages (needs a current context). A compile or link failure raises
    // engine::Error naming `label` and quoting the driver's log.
    static ShaderProgram build(const char* vertexSource, const char* fragmentSource, const std::string& label);

    ~ShaderProgram() { reset(); }
    ShaderProgram(ShaderProgram&& other) noexcept : name_(std::exchange(other.name_, 0u)) {}
    ShaderProgram& operator=(ShaderProgram&& other) noexcept
    {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0u);
        }
        return *this;
    }
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned name() const { return name_; }
    // -1 when the program has no active uniform of that name (GL then ignores writes to it).
    int uniform(const char* uniformName) const;
    void reset();

private:
    explicit ShaderProgram(unsigned name) : name_(name) {}
    unsigned name_ = 0;
};

} // namespace engine::render::gl
