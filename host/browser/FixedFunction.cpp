// Fixed-function OpenGL 1.1 and the GLU sphere on WebGL 1, for exactly the calls the programs
// make: two matrix stacks, immediate-mode quads, triangles and triangle fans with a current colour,
// and gluSphere. Each glEnd draws its primitive at once, so calls that WebGL takes as they are
// (clear, enable, blend function, viewport) keep their order without any flushing.
#include "host/browser/FixedFunction.h"
#include "host/browser/Checks.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GLES2/gl2.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

// What a quadric holds; nothing here lights or textures, so the settings are only kept.
class GLUquadric {
  public:
    GLenum DrawStyle = GLU_FILL;
    GLenum Normals = GLU_SMOOTH;
    GLboolean Texture = GL_FALSE;
    GLenum Orientation = GLU_OUTSIDE;
};

namespace Host::Web {

namespace {

// Column-major, as OpenGL stores matrices: element (row r, column c) at index c * 4 + r.
using Matrix = std::array<float, 16>;

constexpr Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One vertex as the shader reads it: position, then colour.
struct Vertex {
    float X, Y, Z;
    float Red, Green, Blue, Alpha;
};

// The matrices each stack holds at most, as OpenGL 1.1 guarantees for model-view; a push
// past it is ignored, as OpenGL ignores it.
constexpr std::size_t StackDepth = 32;

// Everything the layer keeps: what an OpenGL context holds for these calls, and the WebGL
// objects that draw them.
struct Context {
    // The last matrix of each stack is the one in use; push copies it, pop drops it.
    std::vector<Matrix> ModelView = {Identity};
    std::vector<Matrix> Projection = {Identity};
    GLenum MatrixMode = GL_MODELVIEW;

    std::array<float, 4> Colour = {1, 1, 1, 1};
    GLenum Primitive = 0;
    bool InBegin = false;
    std::vector<Vertex> Primitives; // the vertices given since glBegin
    std::vector<Vertex> Triangles;  // what the next draw sends, three vertices a triangle
    std::vector<Vertex> SphereGrid; // (stacks + 1) rings of (slices + 1) points, from z = -radius

    GLuint Program = 0;
    GLuint Buffer = 0;
    GLint MatrixUniform = -1;
};

Context Gl;

constexpr GLuint PositionAttribute = 0;
constexpr GLuint ColourAttribute = 1;

constexpr const char* VertexShader = R"(
attribute vec3 Position;
attribute vec4 Colour;
uniform mat4 Matrix;
varying vec4 Shade;
void main() {
    gl_Position = Matrix * vec4(Position, 1.0);
    Shade = Colour;
}
)";

constexpr const char* FragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 Shade;
void main() {
    gl_FragColor = Shade;
}
)";

std::vector<Matrix>& CurrentStack() {
    return Gl.MatrixMode == GL_PROJECTION ? Gl.Projection : Gl.ModelView;
}

Matrix& Current() {
    return CurrentStack().back();
}

// a times b in single precision, summed in index order, as a fixed-function pipeline keeps it.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product = {};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            product[column * 4 + row] = sum;
        }
    }
    return product;
}

// The current matrix times m, where m's elements come worked out in double precision.
void MultiplyCurrent(const std::array<double, 16>& m) {
    Matrix rounded = {};
    for (std::size_t i = 0; i < m.size(); ++i) {
        rounded[i] = static_cast<float>(m[i]);
    }
    Current() = Multiply(Current(), rounded);
}

// A compiler's or linker's log as one line: its lines trimmed and joined by "; ".
std::string OneLine(std::string_view log) {
    std::string line;
    while (!log.empty()) {
        const std::size_t end = log.find('\n');
        std::string_view part = log.substr(0, end);
        log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())) != 0) {
            part.remove_suffix(1);
        }
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())) != 0) {
            part.remove_prefix(1);
        }
        if (!part.empty()) {
            line += line.empty() ? "" : "; ";
            line += part;
        }
    }
    return line.empty() ? "no log" : line;
}

// What the compiler or linker said of a shader or program, in one line.
std::string LogOf(GLuint object, void (*parameter)(GLuint, GLenum, GLint*),
                  void (*infoLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    parameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    infoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.c_str());
}

// The shader of kind from source, or 0 with why it failed, its compiler's log included.
GLuint CompileShader(GLenum kind, const char* source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    why = std::string(kind == GL_VERTEX_SHADER ? "the vertex shader" : "the fragment shader") +
          " does not compile: " + LogOf(shader, glGetShaderiv, glGetShaderInfoLog);
    return 0;
}

// Draws the collected triangles under projection times model-view.
void DrawTriangles() {
    if (Gl.Triangles.empty()) {
        return;
    }
    const Matrix matrix = DrawingMatrix();
    glUniformMatrix4fv(Gl.MatrixUniform, 1, GL_FALSE, matrix.data());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Gl.Triangles.size() * sizeof(Vertex)),
                 Gl.Triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Gl.Triangles.size()));
    Gl.Triangles.clear();
    ExpectNoGlError("after a draw");
}

// The primitive since glBegin as triangles: quad a, b, c, d as a, b, c and a, c, d; fan
// centre c with rim p, q as c, p, q. Vertices short of a whole primitive are dropped.
void TriangulatePrimitive() {
    const std::vector<Vertex>& v = Gl.Primitives;
    std::vector<Vertex>& out = Gl.Triangles;
    const std::size_t count = v.size();
    switch (Gl.Primitive) {
    case GL_TRIANGLES:
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
        }
        break;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < count; i += 4) {
            out.insert(out.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i + 2], v[i + 3]});
        }
        break;
    case GL_TRIANGLE_FAN:
        for (std::size_t i = 1; i + 1 < count; ++i) {
            out.insert(out.end(), {v[0], v[i], v[i + 1]});
        }
        break;
    default:
        break; // no other primitive is drawn by the programs
    }
}

Vertex At(float x, float y, float z) {
    return {x, y, z, Gl.Colour[0], Gl.Colour[1], Gl.Colour[2], Gl.Colour[3]};
}

} // namespace

bool InitFixedFunction(std::string& why) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, VertexShader, why);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, FragmentShader, why);
    if (fragment == 0) {
        return false;
    }
    Gl.Program = glCreateProgram();
    glAttachShader(Gl.Program, vertex);
    glAttachShader(Gl.Program, fragment);
    glBindAttribLocation(Gl.Program, PositionAttribute, "Position");
    glBindAttribLocation(Gl.Program, ColourAttribute, "Colour");
    glLinkProgram(Gl.Program);
    GLint linked = GL_FALSE;
    glGetProgramiv(Gl.Program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        why = "the shaders do not link: " + LogOf(Gl.Program, glGetProgramiv, glGetProgramInfoLog);
        return false;
    }
    glUseProgram(Gl.Program);
    Gl.MatrixUniform = glGetUniformLocation(Gl.Program, "Matrix");
    glGenBuffers(1, &Gl.Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, Gl.Buffer);
    glEnableVertexAttribArray(PositionAttribute);
    glEnableVertexAttribArray(ColourAttribute);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    // WebGL takes the attribute's byte offset into the buffer in the pointer argument.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const void* colourOffset = reinterpret_cast<const void*>(offsetof(Vertex, Red));
    glVertexAttribPointer(ColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), colourOffset);
    return true;
}

void ExpectNoGlError(const char* where) {
    if constexpr (Checked) {
        constexpr GLenum ContextLost = 0x9242; // the page reports a lost context itself
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR && error != ContextLost) {
            std::fprintf(stderr, "a WebGL error, 0x%04X, %s\n", error, where);
            std::abort();
        }
    }
}

std::array<float, 16> DrawingMatrix() {
    return Multiply(Gl.Projection.back(), Gl.ModelView.back());
}

} // namespace Host::Web

using namespace Host::Web;

extern "C" {

void glMatrixMode(GLenum mode) {
    Gl.MatrixMode = mode;
}

void glLoadIdentity() {
    Current() = Identity;
}

void glPushMatrix() {
    std::vector<Matrix>& stack = CurrentStack();
    const bool projection = Gl.MatrixMode == GL_PROJECTION;
    Expect(stack.size() < StackDepth,
           projection ? "glPushMatrix: the projection matrix stack is full (32 matrices)"
                      : "glPushMatrix: the model-view matrix stack is full (32 matrices)");
    if (stack.size() < StackDepth) {
        stack.push_back(stack.back());
    }
}

void glPopMatrix() {
    std::vector<Matrix>& stack = CurrentStack();
    const bool projection = Gl.MatrixMode == GL_PROJECTION;
    Expect(stack.size() > 1, projection
                                 ? "glPopMatrix: the projection matrix stack has no matrix to pop"
                                 : "glPopMatrix: the model-view matrix stack has no matrix to pop");
    if (stack.size() > 1) {
        stack.pop_back();
    }
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
    MultiplyCurrent({2 / (right - left), 0, 0, 0, 0, 2 / (top - bottom), 0, 0, 0, 0,
                     -2 / (zFar - zNear), 0, -(right + left) / (right - left),
                     -(top + bottom) / (top - bottom), -(zFar + zNear) / (zFar - zNear), 1});
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    MultiplyCurrent({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

// The rotation by angle degrees about the axis (x, y, z), counter-clockwise looking down it.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z);
    if (length == 0) {
        return;
    }
    const double u = x / length;
    const double v = y / length;
    const double w = z / length;
    const double radians = angle * (std::numbers::pi / 180);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1 - c;
    MultiplyCurrent({u * u * t + c, v * u * t + w * s, u * w * t - v * s, 0, //
                     u * v * t - w * s, v * v * t + c, v * w * t + u * s, 0, //
                     u * w * t + v * s, v * w * t - u * s, w * w * t + c, 0, //
                     0, 0, 0, 1});
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    Gl.Colour = {red, green, blue, alpha};
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    glColor4f(red, green, blue, 1);
}

void glColor3fv(const GLfloat* v) {
    glColor4f(v[0], v[1], v[2], 1);
}

void glBegin(GLenum mode) {
    Gl.Primitive = mode;
    Gl.InBegin = true;
    Gl.Primitives.clear();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (Gl.InBegin) {
        Gl.Primitives.push_back(At(x, y, z));
    }
}

void glVertex3fv(const GLfloat* v) {
    glVertex3f(v[0], v[1], v[2]);
}

void glEnd() {
    Gl.InBegin = false;
    TriangulatePrimitive();
    DrawTriangles();
}

// GLU's perspective: cot(fovy / 2) over the aspect across, cot(fovy / 2) up, depth from zNear
// to zFar onto -1 to 1.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double f = 1 / std::tan(fovy * (std::numbers::pi / 360));
    const double depth = zNear - zFar;
    MultiplyCurrent({f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zFar + zNear) / depth, -1, 0, 0,
                     2 * zFar * zNear / depth, 0});
}

GLUquadric* gluNewQuadric() {
    return new GLUquadric; // lives to the end of the program, as on the desktop
}

void gluQuadricDrawStyle(GLUquadric* quadric, GLenum draw) {
    quadric->DrawStyle = draw;
}

void gluQuadricNormals(GLUquadric* quadric, GLenum normal) {
    quadric->Normals = normal;
}

void gluQuadricTexture(GLUquadric* quadric, GLboolean texture) {
    quadric->Texture = texture;
}

void gluQuadricOrientation(GLUquadric* quadric, GLenum orientation) {
    quadric->Orientation = orientation;
}

// The sphere about the origin on the grid GLU documents, stacks rings along the z axis at equal
// steps of latitude and slices meridians round it, here from the -z pole up and from the +y axis
// towards +x, each cell of the grid two triangles. GLU's own order of the stacks and winding of
// the cells differ; neither lighting nor face culling is on, so no pixel shows it.
void gluSphere(GLUquadric* /*quadric*/, GLdouble radius, GLint slices, GLint stacks) {
    if (slices < 2 || stacks < 1) {
        return;
    }
    Gl.SphereGrid.clear();
    for (GLint i = 0; i <= stacks; ++i) {
        const double polar = std::numbers::pi * i / stacks; // the angle from the -z pole
        const double ring = radius * std::sin(polar);
        const auto z = static_cast<float>(-radius * std::cos(polar));
        for (GLint j = 0; j <= slices; ++j) {
            const double longitude = 2 * std::numbers::pi * (j % slices) / slices;
            Gl.SphereGrid.push_back(At(static_cast<float>(ring * std::sin(longitude)),
                                       static_cast<float>(ring * std::cos(longitude)), z));
        }
    }
    const auto point = [&](GLint i, GLint j) { return Gl.SphereGrid[i * (slices + 1) + j]; };
    for (GLint i = 0; i < stacks; ++i) {
        for (GLint j = 0; j < slices; ++j) {
            Gl.Triangles.insert(Gl.Triangles.end(),
                                {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i, j),
                                 point(i + 1, j + 1), point(i + 1, j)});
        }
    }
    DrawTriangles();
}

} // extern "C"
