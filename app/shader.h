#pragma once
// A linked GLSL program and the small owners of GL objects the renderers hold.
#include <string>
#include <utility>

#include "app/gl.h"

namespace client {

/// Owns one GL name and deletes it with `Delete` when it goes.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    ~GlName() {
        if (id_) Delete(id_);
    }
    GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        std::swap(id_, o.id_);
        return *this;
    }
    GLuint get() const { return id_; }

private:
    GLuint id_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteProgram(GLuint id);
using Buffer = GlName<deleteBuffer>;
using VertexArray = GlName<deleteVertexArray>;

Buffer makeBuffer();
VertexArray makeVertexArray();

class ShaderProgram {
public:
    ShaderProgram() = default;
    /// Compiles and links; on failure ok() is false and error() says why.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);

    bool ok() const { return program_.get() != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return program_.get(); }
    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

private:
    GlName<deleteProgram> program_;
    std::string error_;
};

}  // namespace client
