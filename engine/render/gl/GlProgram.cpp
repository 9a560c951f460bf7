/*
 * Builds GLSL programs and sets their uniforms, and holds the sources of the mesh and quad
 * programs. Build passes both sources through Compile, links the results into one program and
 * keeps its id. After that the Set overloads look names up through Location, which caches the
 * answers, and write to whichever program is in use, so a caller runs Build, then Use, then Set.
 * All of it needs a current OpenGL context. The attribute locations in the sources are fixed
 * numbers that the vertex array setup has to match.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// Returns the shader's id, or 0 once a failure is logged. OpenGL does not hand out 0 as a shader
// name, so Build can test for it. The name serves the log message alone.
GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A driver may report a log length of 0. At least one zeroed char keeps the message a
        // valid empty string in that case.
        std::vector<char> message(static_cast<size_t>(std::max(1, length)));
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Errorf("Renderer: the {} shader of \"{}\" does not compile: {}",
                    kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name, message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// An id of 0 means that nothing was built. Otherwise the context that owns the program has to be
// current here.
GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Meant to run once per object: id_ is overwritten, and the cached locations belong to one link of
// the program.
bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before either result is tested, so when both are broken the log
    // shows both messages.
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader attached to a program is just marked by this call. OpenGL frees it when the program
    // goes, so the GlProgram has one id to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // Holds up to 1023 characters and the closing zero; OpenGL cuts a longer log to fit.
        char message[1024] = {};
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        Log::Errorf("Renderer: the program \"{}\" does not link: {}", name, message);
        // id_ stays set after a failed link, and the destructor deletes that program.
        return false;
    }
    return true;
}

// A name the linked program does not use gives -1, which is cached like a real location. OpenGL
// ignores a glUniform call for -1, so setting a uniform that the compiler dropped does nothing.
// Call this after Build, because linking assigns the locations and the cache is not emptied.
GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

// Writes to the program in use, not to id_, so Use has to come first; this holds for all the
// overloads. Samplers are set here too, with a texture unit as the value: Set("uDigits", 1) makes
// uDigits read unit 1.
void GlProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, const Vector2& value) {
    glUniform2f(Location(uniform), value.x, value.y);
}

void GlProgram::Set(const char* uniform, const Vector3& value) {
    glUniform3f(Location(uniform), value.x, value.y, value.z);
}

void GlProgram::Set(const char* uniform, const Vector4& value) {
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void GlProgram::Set(const char* uniform, const Color& value) {
    glUniform4f(Location(uniform), value.r, value.g, value.b, value.a);
}

// Hands over 16 floats starting at m00, untransposed. Matrix4x4 therefore has to keep its columns
// one after another, m00 first; a row-by-row layout would reach the shader transposed.
void GlProgram::Set(const char* uniform, const Matrix4x4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &value.m00);
}

// Meshes are drawn instanced: everything that differs from one object to the next (its model
// matrix, its material's colour, texture placement and look) comes with the instance.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iTextureScaleOffset;
layout(location = 10) in vec4 iLook;
layout(location = 11) in ivec2 iFlags;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocal;
flat out vec4 vMaterialColor;
flat out float vGloss;
flat out float vStripe;
flat out float vNumber;
flat out int vLit;
flat out int vBall;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vMaterialColor = iColor;
    vGloss = iLook.x;
    vStripe = iLook.y;
    vNumber = iLook.z;
    vLit = iFlags.x;
    vBall = iFlags.y;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(model))) * aNormal;
    vUv = aUv * iTextureScaleOffset.xy + iTextureScaleOffset.zw;
    vColor = aColor;
    vLocal = aPosition;
    gl_Position = uViewProjection * world;
}
)";

// Balls: a material with "_Number" draws the pool look on a unit-diameter sphere. The number discs
// sit on the local y axis (seen from above on a ball at rest), a stripe is the ball's colour
// around the local z axis with white caps, and the number comes from a 4 x 4 atlas of 0 to 15.
const char* const kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLocal;
flat in vec4 vMaterialColor;
flat in float vGloss;
flat in float vStripe;
flat in float vNumber;
flat in int vLit;
flat in int vBall;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform sampler2D uDigits;
out vec4 fragColor;

const vec3 kIvory = vec3(0.97, 0.95, 0.88);
const float kDisc = 0.42;

vec3 BallColor(vec3 base) {
    vec3 n = normalize(vLocal);
    float aa = max(fwidth(n.z), 1e-4);
    if (vStripe > 0.5) base = mix(base, kIvory, smoothstep(0.5 - aa, 0.5 + aa, abs(n.z)));
    if (vNumber >= 0.5) {
        vec2 p = n.y >= 0.0 ? vec2(n.x, n.z) : vec2(-n.x, n.z);
        float r = length(p);
        float edge = max(fwidth(r), 1e-4);
        float inside = 1.0 - smoothstep(kDisc - edge, kDisc + edge, r);
        float cell = floor(vNumber + 0.5);
        vec2 local = p / kDisc * 0.5 + 0.5;
        vec2 uv = (vec2(mod(cell, 4.0), 3.0 - floor(cell / 4.0)) + clamp(local, 0.0, 1.0)) / 4.0;
        float ink = texture(uDigits, uv).r * inside;
        vec3 disc = mix(kIvory, vec3(0.08), ink);
        base = mix(base, disc, inside);
    }
    return base;
}

void main() {
    vec4 color = vMaterialColor * vColor;
    if (uHasTexture == 1) color *= texture(uTexture, vUv);
    if (vBall == 1) color.rgb = BallColor(color.rgb);
    if (vLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -normalize(uLightDirection);
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 lit = color.rgb * (uAmbient + uLightColor * diffuse);
        if (vGloss > 0.0) {
            vec3 toEye = normalize(uCameraPosition - vWorld);
            vec3 h = normalize(toLight + toEye);
            lit += uLightColor * pow(max(dot(n, h), 0.0), 8.0 + vGloss * 120.0) * vGloss;
        }
        color.rgb = lit;
    }
    fragColor = color;
}
)";

// The clip position travels apart from the vertex position, so clipping can be done in another
// space than drawing. The rectangle is minimum x, minimum y, maximum x, maximum y, and is flat: a
// triangle takes it from one vertex, so its three vertices should carry the same one. With (0, 0,
// 100, 50) a fragment at clip position (120, 20) is discarded and one at (100, 50) is kept, while
// (1, 0, 0, 0) switches clipping off.
const char* const kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aClipPosition;
layout(location = 4) in vec4 aClipRect;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vClipPosition;
flat out vec4 vClipRect;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClipPosition = aClipPosition;
    vClipRect = aClipRect;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A clip rectangle with its minimum above its maximum clips nothing.
const char* const kQuadFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vClipPosition;
flat in vec4 vClipRect;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    if (vClipRect.x <= vClipRect.z &&
        (vClipPosition.x < vClipRect.x || vClipPosition.x > vClipRect.z ||
         vClipPosition.y < vClipRect.y || vClipPosition.y > vClipRect.w))
        discard;
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace engine::gl
