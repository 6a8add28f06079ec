// Fixed-function OpenGL 1.1 and the GLU sphere on WebGL 1, for exactly the calls the programs
// make: two matrix stacks, immediate-mode quads, triangles and triangle fans with a current colour,
// and gluSphere. The primitives of one glBegin and glEnd after another wait and are drawn together
// in one draw, the same triangles in the same order, before anything that would change what they
// draw: a change of the matrix, a sphere, WebGL's own calls (clear, enable, blend function,
// viewport) and the frame's end. A sphere's grid goes to WebGL once and is drawn by index; WebGL
// is sent only what changed since the last draw.
#include "host/browser/FixedFunction.h"
#include "host/browser/Checks.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GLES2/gl2.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A point of a sphere's grid; its colour is the current one, the same for every point.
struct Point {
    float X, Y, Z;
};

// The matrices each stack holds at most, as OpenGL 1.1 guarantees for model-view; a push
// past it is ignored, as OpenGL ignores it.
constexpr std::size_t StackDepth = 32;

// What a sphere's grid of slices and stacks shares whatever its radius: the sines and cosines of
// its latitudes and longitudes, and its triangles as indices into the grid, in WebGL. Kept for
// the last slices and stacks drawn, as a program draws its spheres alike.
struct SphereLattice {
    GLint Slices = 0;
    GLint Stacks = 0;
    std::vector<double> RingSine; // of the angle from the -z pole, ring by ring
    std::vector<double> RingCosine;
    std::vector<double> SliceSine; // of the longitude from the +y axis, point by point of a ring
    std::vector<double> SliceCosine;
    std::vector<GLushort> Cells; // two triangles a cell, as indices into the grid
    GLuint Indices = 0;
};

// One sphere's grid in WebGL, made the first time its radius, slices and stacks are drawn.
struct SphereMesh {
    double Radius;
    GLint Slices;
    GLint Stacks;
    GLuint Points;
};

// The sphere meshes kept at most; past it the oldest is made again for the new sphere, so that a
// program whose radii never repeat does not fill the memory.
constexpr std::size_t MaxSphereMeshes = 256;

// 16-bit indices reach this many points of a grid.
constexpr std::int64_t MaxGridPoints = 65536;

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
    std::vector<Vertex> Triangles;  // what waits for the next draw, three vertices a triangle

    SphereLattice Lattice;
    std::vector<SphereMesh> Spheres;
    std::size_t OldestSphere = 0;  // the mesh made again when no more are kept
    std::vector<Point> SphereGrid; // (stacks + 1) rings of (slices + 1) points, from z = -radius

    GLuint Program = 0;
    GLuint Buffer = 0; // the waiting triangles, sent afresh with each draw
    GLint MatrixUniform = -1;

    // What WebGL holds from the last draws, so that a draw sends only what differs.
    Matrix SentMatrix = {};
    bool MatrixSent = false;
    GLuint AttributesFrom = 0; // the buffer the vertex attributes read, bound; 0 when not known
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

// A value's bits as a word of its size (Emscripten's library has no std::bit_cast).
template <typename Word, typename Real> Word BitsOf(Real value) {
    static_assert(sizeof(Word) == sizeof(Real));
    Word word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// Whether a and b hold the same bits, where equal values may not (0 and -0, and NaN).
bool SameBits(float a, float b) {
    return BitsOf<std::uint32_t>(a) == BitsOf<std::uint32_t>(b);
}

bool SameBits(double a, double b) {
    return BitsOf<std::uint64_t>(a) == BitsOf<std::uint64_t>(b);
}

// The shader's matrix made projection times model-view, sent only when it differs, bit for bit,
// from the one it has.
void SendMatrix() {
    const Matrix matrix = DrawingMatrix();
    if (Gl.MatrixSent && std::equal(matrix.begin(), matrix.end(), Gl.SentMatrix.begin(),
                                    [](float a, float b) { return SameBits(a, b); })) {
        return;
    }
    glUniformMatrix4fv(Gl.MatrixUniform, 1, GL_FALSE, matrix.data());
    Gl.SentMatrix = matrix;
    Gl.MatrixSent = true;
}

// The vertex attributes read from buffer: positions and colours from the immediate-mode buffer,
// positions alone from a sphere's, whose colour is the current one for all its points.
void ReadAttributesFrom(GLuint buffer) {
    if (Gl.AttributesFrom == buffer) {
        return;
    }
    const bool coloured = buffer == Gl.Buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE,
                          coloured ? sizeof(Vertex) : sizeof(Point), nullptr);
    if (coloured) {
        // WebGL takes the attribute's byte offset into the buffer in the pointer argument.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const void* colourOffset = reinterpret_cast<const void*>(offsetof(Vertex, Red));
        glVertexAttribPointer(ColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), colourOffset);
        glEnableVertexAttribArray(ColourAttribute);
    } else if (Gl.AttributesFrom == Gl.Buffer || Gl.AttributesFrom == 0) {
        glDisableVertexAttribArray(ColourAttribute);
    }
    Gl.AttributesFrom = buffer;
}

// Draws the triangles that wait under projection times model-view.
void DrawTriangles() {
    if (Gl.Triangles.empty()) {
        return;
    }
    SendMatrix();
    ReadAttributesFrom(Gl.Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Gl.Triangles.size() * sizeof(Vertex)),
                 Gl.Triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Gl.Triangles.size()));
    Gl.Triangles.clear();
    ExpectNoGlError("after a draw");
}

// The current matrix, about to change: the triangles that wait are drawn under it first.
Matrix& ChangingCurrent() {
    DrawTriangles();
    return Current();
}

// The current matrix times m, where m's elements come worked out in double precision.
void MultiplyCurrent(const std::array<double, 16>& m) {
    Matrix rounded = {};
    for (std::size_t i = 0; i < m.size(); ++i) {
        rounded[i] = static_cast<float>(m[i]);
    }
    Matrix& current = ChangingCurrent();
    current = Multiply(current, rounded);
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

// The lattice of slices by stacks, worked out and sent to WebGL unless it is the one in use.
void UseLattice(GLint slices, GLint stacks) {
    SphereLattice& lattice = Gl.Lattice;
    if (lattice.Slices == slices && lattice.Stacks == stacks) {
        return;
    }
    lattice.Slices = slices;
    lattice.Stacks = stacks;
    lattice.RingSine.clear();
    lattice.RingCosine.clear();
    for (GLint i = 0; i <= stacks; ++i) {
        const double polar = std::numbers::pi * i / stacks; // the angle from the -z pole
        lattice.RingSine.push_back(std::sin(polar));
        lattice.RingCosine.push_back(std::cos(polar));
    }
    lattice.SliceSine.clear();
    lattice.SliceCosine.clear();
    for (GLint j = 0; j <= slices; ++j) {
        const double longitude = 2 * std::numbers::pi * (j % slices) / slices;
        lattice.SliceSine.push_back(std::sin(longitude));
        lattice.SliceCosine.push_back(std::cos(longitude));
    }
    const auto point = [&](GLint i, GLint j) {
        return static_cast<GLushort>(i * (slices + 1) + j);
    };
    lattice.Cells.clear();
    for (GLint i = 0; i < stacks; ++i) {
        for (GLint j = 0; j < slices; ++j) {
            lattice.Cells.insert(lattice.Cells.end(),
                                 {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i, j),
                                  point(i + 1, j + 1), point(i + 1, j)});
        }
    }
    if (lattice.Indices == 0) {
        glGenBuffers(1, &lattice.Indices);
        // The only index buffer, bound for good: WebGL 1 keeps the binding in the context.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lattice.Indices);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(lattice.Cells.size() * sizeof(GLushort)),
                 lattice.Cells.data(), GL_STATIC_DRAW);
}

// Sends the grid of the sphere of radius on the lattice in use to mesh's buffer.
void SendGrid(double radius, const SphereMesh& mesh) {
    const SphereLattice& lattice = Gl.Lattice;
    Gl.SphereGrid.clear();
    for (std::size_t i = 0; i < lattice.RingSine.size(); ++i) {
        const double ring = radius * lattice.RingSine[i];
        const auto z = static_cast<float>(-radius * lattice.RingCosine[i]);
        for (std::size_t j = 0; j < lattice.SliceSine.size(); ++j) {
            Gl.SphereGrid.push_back({static_cast<float>(ring * lattice.SliceSine[j]),
                                     static_cast<float>(ring * lattice.SliceCosine[j]), z});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Points);
    Gl.AttributesFrom = 0; // the attributes still read another buffer, no longer bound
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Gl.SphereGrid.size() * sizeof(Point)),
                 Gl.SphereGrid.data(), GL_STATIC_DRAW);
}

// The mesh of the sphere of radius, slices and stacks, made when it is not kept yet.
const SphereMesh& MeshOf(double radius, GLint slices, GLint stacks) {
    const auto same = [&](const SphereMesh& mesh) {
        return SameBits(mesh.Radius, radius) && mesh.Slices == slices && mesh.Stacks == stacks;
    };
    if (const auto kept = std::find_if(Gl.Spheres.begin(), Gl.Spheres.end(), same);
        kept != Gl.Spheres.end()) {
        return *kept;
    }
    SphereMesh* mesh = nullptr;
    if (Gl.Spheres.size() < MaxSphereMeshes) {
        mesh = &Gl.Spheres.emplace_back(SphereMesh{radius, slices, stacks, 0});
        glGenBuffers(1, &mesh->Points);
    } else {
        mesh = &Gl.Spheres[Gl.OldestSphere];
        Gl.OldestSphere = (Gl.OldestSphere + 1) % MaxSphereMeshes;
        *mesh = {radius, slices, stacks, mesh->Points};
    }
    SendGrid(radius, *mesh);
    return *mesh;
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
    glEnableVertexAttribArray(PositionAttribute);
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

void FinishFrame() {
    DrawTriangles();
}

} // namespace Host::Web

using namespace Host::Web;

extern "C" {

void glMatrixMode(GLenum mode) {
    Gl.MatrixMode = mode;
}

void glLoadIdentity() {
    ChangingCurrent() = Identity;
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
        DrawTriangles();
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
}

// WebGL's own calls, once the triangles that wait are drawn, so that they keep their order.
void glClear(GLbitfield mask) {
    DrawTriangles();
    emscripten_glClear(mask);
}

void glEnable(GLenum capability) {
    DrawTriangles();
    emscripten_glEnable(capability);
}

void glBlendFunc(GLenum source, GLenum destination) {
    DrawTriangles();
    emscripten_glBlendFunc(source, destination);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    DrawTriangles();
    emscripten_glViewport(x, y, width, height);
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
// the cells differ; neither lighting nor face culling is on, so no pixel shows it. A grid of more
// points than 16-bit indices reach is not drawn.
void gluSphere(GLUquadric* /*quadric*/, GLdouble radius, GLint slices, GLint stacks) {
    if (slices < 2 || stacks < 1) {
        return;
    }
    DrawTriangles();
    const bool indexable = (std::int64_t{slices} + 1) * (std::int64_t{stacks} + 1) <= MaxGridPoints;
    Expect(indexable,
           "gluSphere: more than 65,536 points in the grid (slices + 1 times stacks + 1)");
    if (!indexable) {
        return;
    }
    UseLattice(slices, stacks);
    const SphereMesh& mesh = MeshOf(radius, slices, stacks);
    SendMatrix();
    ReadAttributesFrom(mesh.Points);
    glVertexAttrib4fv(ColourAttribute, Gl.Colour.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(Gl.Lattice.Cells.size()), GL_UNSIGNED_SHORT,
                   nullptr);
    ExpectNoGlError("after a sphere");
}

} // extern "C"
