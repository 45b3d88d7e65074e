// Compiling and linking shader programs, with the driver's log in the error.
#include "engine/render/detail/ShaderProgram.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::render::gl {

namespace {

// Turns two GLSL sources into a linked program owned by a ShaderProgram. build compiles each
// source in a Stage, links both into a new program and lets the Stages delete their shaders on
// leaving scope. A failed compile or link throws an Error carrying the text infoLog reads from the
// driver.
std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing null. Without a log it is 0, and the single zero
    // byte kept here makes the result an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

// A compiled stage, deleted once linked: the program keeps what it needs.
class Stage {
public:
    Stage(GLenum type, const char* source, const std::string& label) : name_(glCreateShader(type))
    {
        glShaderSource(name_, 1, &source, nullptr);
        glCompileShader(name_);
        GLint ok = GL_FALSE;
        glGetShaderiv(name_, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            const std::string log = infoLog(name_, false);
            // A constructor that throws never runs its own destructor, so the shader is deleted
            // here, after its log has been read.
            glDeleteShader(name_);
            throw Error("The " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of '" +
                        label + "' does not compile: " + log);
        }
    }
    ~Stage() { glDeleteShader(name_); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    GLuint name() const { return name_; }

private:
    GLuint name_;
};

} // namespace

ShaderProgram ShaderProgram::build(const char* vertexSource, const char* fragmentSource, const std::string& label)
{
    const Stage vertex(GL_VERTEX_SHADER, vertexSource, label);
    const Stage fragment(GL_FRAGMENT_SHADER, fragmentSource, label);
    // The program is owned from here on, so the throw after a failed link still deletes it.
    ShaderProgram program(glCreateProgram());
    glAttachShader(program.name_, vertex.name());
    glAttachShader(program.name_, fragment.name());
    glLinkProgram(program.name_);
    // A shader deleted while attached lives on until it is detached; detaching first lets the
    // Stage destructors free it. The link result stays with the program.
    glDetachShader(program.name_, vertex.name());
    glDetachShader(program.name_, fragment.name());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.name_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        throw Error("The shader program '" + label + "' does not link: " + infoLog(program.name_, true));
    return program;
}

int ShaderProgram::uniform(const char* uniformName) const
{
    return glGetUniformLocation(name_, uniformName);
}

// Runs from the destructor and before a move assignment; a name of 0, as a moved-from program has,
// makes it do nothing.
void ShaderProgram::reset()
{
    if (name_ != 0) {
        glDeleteProgram(name_);
        name_ = 0;
    }
}

} // namespace engine::render::gl
