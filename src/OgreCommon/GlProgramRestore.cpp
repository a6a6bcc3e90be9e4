// Software GL (Mesa's llvmpipe) keys the machine code it makes for a program's
// draws on the program as it holds it, and holds a program linked from source
// otherwise than one restored from a binary (its own disk cache, or the renderer's
// shader cache): a later run, which restores every program, asks for variants the
// first run never made, and compiles them again while it loads. So here a program
// linked from source is restored at once from its own binary, before it draws: the
// first run makes the variants every later run asks for.
//
// It also rewrites its hold on a program when it compiles draw code for it (Mesa
// 22.3 lowers the program in place then), and the cache key of every later variant
// of that program in the run changes with it: a first run stores its second and later
// variants under keys no later run asks for, and each later start compiled one more
// of them again. So a program that just compiled draw code is restored from its own
// binary once more, uniforms kept: each variant is then made, and cached, from the
// program as every run holds it at first.
//
// The renderer takes its GL entry points through glXGetProcAddressARB; the program
// exports this one in its place (see src/game/CMakeLists.txt) and hands out a
// glLinkProgram, glProgramBinary, glUseProgram, draw calls and the texture makers doing
// the above on software GL, the driver's own behaviour everywhere else. Draws are timed
// only until those after the last program or texture made went a while without compiling.
#include "common/log/Log.h"
#include <dlfcn.h>
#include <time.h>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using GLuint = unsigned int;
using GLint = int;
using GLenum = unsigned int;
using GLsizei = int;
using GLboolean = unsigned char;
using Proc = void (*)();
using GetProc = Proc (*)(const unsigned char*);

constexpr GLenum kLinkStatus = 0x8B82, kBinaryLength = 0x8741, kBinaryFormats = 0x87FE, kRenderer = 0x1F01,
                 kActiveUniforms = 0x8B86, kActiveUniformMaxLength = 0x8B87, kUniformBlockIndex = 0x8A3A,
                 kActiveUniformBlocks = 0x8A36, kUniformBlockBinding = 0x8A3F;

// A draw whose call took this long, a good share of it on this thread's CPU (the rest
// preempted on a loaded machine), compiled its code; one waiting for the rasterizers spends little.
constexpr double kCompileSeconds = 0.01, kCompileCpuShare = 0.3;
// A program restored this often in a run stops being restored: slow draws of a loaded machine.
constexpr int kMaxRenewals = 8;
// Draws are timed only while one may still compile: from the start, and again whenever a
// program is made (the renderer links each at its first use, from source or from its
// shader cache) or a texture or render buffer is (llvmpipe makes a draw's code for the
// formats and sizes it samples and draws into). Once this many draws over this many
// seconds went by with none compiling, they call straight through: the load, the race's
// first frames or a menu page's are over.
constexpr long kQuietDraws = 3000;
constexpr double kQuietSeconds = 5.0;

struct Gl
{
    void (*link)(GLuint) = nullptr;
    void (*programiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*getBinary)(GLuint, GLsizei, GLsizei*, GLenum*, void*) = nullptr;
    void (*binary)(GLuint, GLenum, const void*, GLsizei) = nullptr;
    void (*integerv)(GLenum, GLint*) = nullptr;
    const unsigned char* (*string)(GLenum) = nullptr;
    void (*useProgram)(GLuint) = nullptr;
    void (*activeUniform)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, char*) = nullptr;
    void (*activeUniformsiv)(GLuint, GLsizei, const GLuint*, GLenum, GLint*) = nullptr;
    GLint (*uniformLocation)(GLuint, const char*) = nullptr;
    void (*uniformfv)(GLuint, GLint, float*) = nullptr;
    void (*uniformiv)(GLuint, GLint, GLint*) = nullptr;
    void (*uniformuiv)(GLuint, GLint, GLuint*) = nullptr;
    void (*setf[4])(GLuint, GLint, GLsizei, const float*) = {};
    void (*seti[4])(GLuint, GLint, GLsizei, const GLint*) = {};
    void (*setui[4])(GLuint, GLint, GLsizei, const GLuint*) = {};
    void (*setMatrix[9])(GLuint, GLint, GLsizei, GLboolean, const float*) = {};
    void (*blockiv)(GLuint, GLuint, GLenum, GLint*) = nullptr;
    void (*blockBinding)(GLuint, GLuint, GLuint) = nullptr;
    int restore = -1;  // -1 not known yet (a context is needed), 0 no, 1 yes
    bool renews = false;  // every entry point restoring again needs was found
};
Gl gl;

GLuint current = 0;  // the program glUseProgram made current
double markWall = 0, markCpu = 0;
std::unordered_map<GLuint, int> renewals;
bool timing = true;  // draws are timed
long quietDraws = 0, compiles = 0;  // draws since the last that compiled; draws that compiled
double quietSince = 0;  // when the first of those quiet draws ended

GetProc Driver()
{
    static GetProc real = reinterpret_cast<GetProc>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    return real;
}

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Restores()
{
    if (gl.restore < 0)
    {
        const unsigned char* r = gl.string ? gl.string(kRenderer) : nullptr;
        if (!r) return false;  // no context yet: asked again later
        GLint formats = 0;
        if (gl.integerv) gl.integerv(kBinaryFormats, &formats);
        gl.restore = std::strstr(reinterpret_cast<const char*>(r), "llvmpipe") && formats > 0 && gl.programiv &&
                     gl.getBinary && gl.binary;
        if (gl.restore)
            vl::LogO(std::string("Software GL: programs linked from source are restored from their own binary") +
                     (gl.renews ? ", and again after they compile draw code" : ""));
    }
    return gl.restore == 1;
}

// Restores `program` from the binary the driver hands out for it; false if it had none to give.
bool RestoreFromOwnBinary(GLuint program)
{
    GLint ok = 0, size = 0;
    gl.programiv(program, kLinkStatus, &ok);
    gl.programiv(program, kBinaryLength, &size);
    if (!ok || size <= 0) return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    GLsizei got = 0;
    GLenum format = 0;
    gl.getBinary(program, size, &got, &format, bytes.data());
    if (got <= 0) return false;
    gl.binary(program, format, bytes.data(), got);
    gl.programiv(program, kLinkStatus, &ok);
    if (!ok)
    {
        vl::LogO("!Warning: software GL refused a program's own binary, program " + std::to_string(program) +
                 " linked from source again");
        gl.link(program);
    }
    return true;
}

// A program or texture was made: the next draws may compile, so they are timed again from now.
void Arm()
{
    if (!timing) vl::LogO("Software GL: a program or texture was made, draws are timed again");
    timing = true;
    quietDraws = 0;
    markWall = Seconds(CLOCK_MONOTONIC), markCpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
}

void LinkProgram(GLuint program)
{
    gl.link(program);
    if (!Restores()) return;
    RestoreFromOwnBinary(program);
    Arm();
}

void ProgramBinary(GLuint program, GLenum format, const void* binary, GLsizei length)
{
    gl.binary(program, format, binary, length);
    if (Restores()) Arm();
}

// Uniform values and block bindings, which a restore from a binary sets back to their defaults.
struct Uniform
{
    GLint location;
    char kind;  // 'f' float, 'i' int, bool and opaque, 'u' unsigned
    int count;  // components; for a matrix its columns and rows as below
    int matrix;  // index in gl.setMatrix, -1 if a vector
    union
    {
        float f[16];
        GLint i[4];
        GLuint u[4];
    } v;
};

// The components, kind and matrix writer of a uniform type; false for doubles, which no program here uses.
bool Describe(GLenum type, Uniform& u)
{
    u.matrix = -1;
    switch (type)
    {
    case 0x1406: u.kind = 'f', u.count = 1; return true;  // float
    case 0x8B50: u.kind = 'f', u.count = 2; return true;
    case 0x8B51: u.kind = 'f', u.count = 3; return true;
    case 0x8B52: u.kind = 'f', u.count = 4; return true;
    case 0x1404: case 0x8B56: u.kind = 'i', u.count = 1; return true;  // int, bool
    case 0x8B53: case 0x8B57: u.kind = 'i', u.count = 2; return true;
    case 0x8B54: case 0x8B58: u.kind = 'i', u.count = 3; return true;
    case 0x8B55: case 0x8B59: u.kind = 'i', u.count = 4; return true;
    case 0x1405: u.kind = 'u', u.count = 1; return true;  // unsigned
    case 0x8DC6: u.kind = 'u', u.count = 2; return true;
    case 0x8DC7: u.kind = 'u', u.count = 3; return true;
    case 0x8DC8: u.kind = 'u', u.count = 4; return true;
    case 0x8B5A: u.kind = 'f', u.count = 4, u.matrix = 0; return true;  // mat2
    case 0x8B5B: u.kind = 'f', u.count = 9, u.matrix = 1; return true;  // mat3
    case 0x8B5C: u.kind = 'f', u.count = 16, u.matrix = 2; return true;  // mat4
    case 0x8B65: u.kind = 'f', u.count = 6, u.matrix = 3; return true;  // mat2x3
    case 0x8B67: u.kind = 'f', u.count = 6, u.matrix = 4; return true;  // mat3x2
    case 0x8B66: u.kind = 'f', u.count = 8, u.matrix = 5; return true;  // mat2x4
    case 0x8B69: u.kind = 'f', u.count = 8, u.matrix = 6; return true;  // mat4x2
    case 0x8B68: u.kind = 'f', u.count = 12, u.matrix = 7; return true;  // mat3x4
    case 0x8B6A: u.kind = 'f', u.count = 12, u.matrix = 8; return true;  // mat4x3
    case 0x140A: case 0x8FFC: case 0x8FFD: case 0x8FFE: return false;  // double vectors
    default:
        if (type >= 0x8F46 && type <= 0x8F4E) return false;  // double matrices
        u.kind = 'i', u.count = 1;  // samplers and images: their unit
        return true;
    }
}

struct ProgramState
{
    std::vector<Uniform> uniforms;
    std::vector<GLint> blockBindings;
    bool complete = true;
};

ProgramState Save(GLuint program)
{
    ProgramState s;
    GLint count = 0, longest = 0;
    gl.programiv(program, kActiveUniforms, &count);
    gl.programiv(program, kActiveUniformMaxLength, &longest);
    std::vector<char> name(size_t(longest > 0 ? longest : 1) + 16);
    for (GLint i = 0; i < count; ++i)
    {
        GLint size = 0, block = -1;
        GLenum type = 0;
        GLsizei len = 0;
        const GLuint index = GLuint(i);
        gl.activeUniform(program, index, GLsizei(name.size()), &len, &size, &type, name.data());
        gl.activeUniformsiv(program, 1, &index, kUniformBlockIndex, &block);
        if (block >= 0 || len <= 0) continue;  // block members keep their buffer
        Uniform u{};
        if (!Describe(type, u))
        {
            s.complete = false;
            continue;
        }
        std::string base(name.data(), size_t(len));
        if (size > 1 && base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
        for (GLint e = 0; e < size; ++e)
        {
            const std::string element = size > 1 ? base + "[" + std::to_string(e) + "]" : base;
            u.location = gl.uniformLocation(program, element.c_str());
            if (u.location < 0) continue;
            if (u.kind == 'f') gl.uniformfv(program, u.location, u.v.f);
            else if (u.kind == 'i') gl.uniformiv(program, u.location, u.v.i);
            else gl.uniformuiv(program, u.location, u.v.u);
            s.uniforms.push_back(u);
        }
    }
    GLint blocks = 0;
    gl.programiv(program, kActiveUniformBlocks, &blocks);
    for (GLint b = 0; b < blocks; ++b)
    {
        GLint binding = 0;
        gl.blockiv(program, GLuint(b), kUniformBlockBinding, &binding);
        s.blockBindings.push_back(binding);
    }
    return s;
}

void Load(GLuint program, const ProgramState& s)
{
    for (const Uniform& u : s.uniforms)
        if (u.matrix >= 0) gl.setMatrix[u.matrix](program, u.location, 1, 0, u.v.f);
        else if (u.kind == 'f') gl.setf[u.count - 1](program, u.location, 1, u.v.f);
        else if (u.kind == 'i') gl.seti[u.count - 1](program, u.location, 1, u.v.i);
        else gl.setui[u.count - 1](program, u.location, 1, u.v.u);
    for (size_t b = 0; b < s.blockBindings.size(); ++b) gl.blockBinding(program, GLuint(b), GLuint(s.blockBindings[b]));
}

// `program` compiled draw code: restored from its own binary with its uniforms kept;
// false when it is not (any more).
bool Renew(GLuint program)
{
    int& n = renewals[program];
    if (n >= kMaxRenewals) return false;
    const ProgramState state = Save(program);
    if (!state.complete) return false;  // a value it could not keep back: left as it is
    if (!RestoreFromOwnBinary(program)) return false;
    ++n;
    Load(program, state);
    if (program == current) gl.useProgram(program);
    return true;
}

void UseProgram(GLuint program)
{
    gl.useProgram(program);
    current = program;
}

// Called around every timed draw on software GL; cheap unless the draw was slow.
void AfterDraw(double start)
{
    const double end = Seconds(CLOCK_MONOTONIC);
    bool compiled = false;
    if (end - start >= kCompileSeconds)
    {
        const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
        // (a program's heavy draws, restored as often as it may be, count as quiet)
        compiled = cpu - markCpu >= kCompileCpuShare * (end - markWall) && current && Renew(current);
        markWall = Seconds(CLOCK_MONOTONIC), markCpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    }
    else if (end - markWall > 0.002)
        markWall = end, markCpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    if (compiled)
    {
        quietDraws = 0;
        ++compiles;
        return;
    }
    if (quietDraws++ == 0) quietSince = end;
    if (quietDraws >= kQuietDraws && end - quietSince >= kQuietSeconds)
    {
        timing = false;
        vl::LogO("Software GL: " + std::to_string(quietDraws) + " draws compiled nothing (" + std::to_string(compiles) +
                 " did before them), draws are no longer timed");
    }
}

template <int Tag, class... A>
struct Draw
{
    static inline void (*real)(A...) = nullptr;
    static void Call(A... a)
    {
        if (!timing || gl.restore != 1 || !gl.renews) return real(a...);
        const double start = Seconds(CLOCK_MONOTONIC);
        real(a...);
        AfterDraw(start);
    }
};
// A texture or render buffer made: the draws after it are timed.
template <int Tag, class... A>
struct Made
{
    static inline void (*real)(A...) = nullptr;
    static void Call(A... a)
    {
        real(a...);
        if (gl.restore == 1 && gl.renews) Arm();
    }
};
using CP = const void*;
struct DrawEntry
{
    const char* name;
    void** real;
    Proc call;
};
template <class D>
DrawEntry Entry(const char* name)
{
    return {name, reinterpret_cast<void**>(&D::real), reinterpret_cast<Proc>(&D::Call)};
}
const DrawEntry kDraws[] = {
    Entry<Draw<0, GLenum, GLint, GLsizei>>("glDrawArrays"),
    Entry<Draw<1, GLenum, GLsizei, GLenum, CP>>("glDrawElements"),
    Entry<Draw<2, GLenum, GLint, GLsizei, GLsizei>>("glDrawArraysInstanced"),
    Entry<Draw<3, GLenum, GLsizei, GLenum, CP, GLsizei>>("glDrawElementsInstanced"),
    Entry<Draw<4, GLenum, GLuint, GLuint, GLsizei, GLenum, CP>>("glDrawRangeElements"),
    Entry<Draw<5, GLenum, GLsizei, GLenum, CP, GLint>>("glDrawElementsBaseVertex"),
    Entry<Draw<6, GLenum, GLuint, GLuint, GLsizei, GLenum, CP, GLint>>("glDrawRangeElementsBaseVertex"),
    Entry<Draw<7, GLenum, GLsizei, GLenum, CP, GLsizei, GLint>>("glDrawElementsInstancedBaseVertex"),
};
const DrawEntry kMakers[] = {
    Entry<Made<0, GLenum, GLsizei, GLenum, GLsizei, GLsizei>>("glTexStorage2D"),
    Entry<Made<1, GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei>>("glTexStorage3D"),
    Entry<Made<2, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, CP>>("glTexImage2D"),
    Entry<Made<3, GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, CP>>("glTexImage3D"),
    Entry<Made<4, GLenum, GLenum, GLsizei, GLsizei>>("glRenderbufferStorage"),
    Entry<Made<5, GLenum, GLsizei, GLenum, GLsizei, GLsizei>>("glRenderbufferStorageMultisample"),
};

template <class F>
void Take(F& slot, GetProc real, const char* name)
{
    slot = reinterpret_cast<F>(real(reinterpret_cast<const unsigned char*>(name)));
}

// What restoring needs; once, at the renderer's first lookup.
void TakeEntryPoints(GetProc real)
{
    static bool done = false;
    if (done) return;
    done = true;
    Take(gl.link, real, "glLinkProgram");
    Take(gl.programiv, real, "glGetProgramiv");
    Take(gl.getBinary, real, "glGetProgramBinary");
    Take(gl.binary, real, "glProgramBinary");
    Take(gl.integerv, real, "glGetIntegerv");
    Take(gl.string, real, "glGetString");
    Take(gl.useProgram, real, "glUseProgram");
    Take(gl.activeUniform, real, "glGetActiveUniform");
    Take(gl.activeUniformsiv, real, "glGetActiveUniformsiv");
    Take(gl.uniformLocation, real, "glGetUniformLocation");
    Take(gl.uniformfv, real, "glGetUniformfv");
    Take(gl.uniformiv, real, "glGetUniformiv");
    Take(gl.uniformuiv, real, "glGetUniformuiv");
    Take(gl.blockiv, real, "glGetActiveUniformBlockiv");
    Take(gl.blockBinding, real, "glUniformBlockBinding");
    const char* vectors[3][4] = {
        {"glProgramUniform1fv", "glProgramUniform2fv", "glProgramUniform3fv", "glProgramUniform4fv"},
        {"glProgramUniform1iv", "glProgramUniform2iv", "glProgramUniform3iv", "glProgramUniform4iv"},
        {"glProgramUniform1uiv", "glProgramUniform2uiv", "glProgramUniform3uiv", "glProgramUniform4uiv"}};
    const char* matrices[9] = {"glProgramUniformMatrix2fv",   "glProgramUniformMatrix3fv",   "glProgramUniformMatrix4fv",
                               "glProgramUniformMatrix2x3fv", "glProgramUniformMatrix3x2fv", "glProgramUniformMatrix2x4fv",
                               "glProgramUniformMatrix4x2fv", "glProgramUniformMatrix3x4fv", "glProgramUniformMatrix4x3fv"};
    bool all = gl.useProgram && gl.activeUniform && gl.activeUniformsiv && gl.uniformLocation && gl.uniformfv &&
               gl.uniformiv && gl.uniformuiv && gl.blockiv && gl.blockBinding;
    for (int c = 0; c < 4; ++c)
    {
        Take(gl.setf[c], real, vectors[0][c]);
        Take(gl.seti[c], real, vectors[1][c]);
        Take(gl.setui[c], real, vectors[2][c]);
        all = all && gl.setf[c] && gl.seti[c] && gl.setui[c];
    }
    for (int m = 0; m < 9; ++m)
    {
        Take(gl.setMatrix[m], real, matrices[m]);
        all = all && gl.setMatrix[m];
    }
    for (const DrawEntry& d : kDraws)
    {
        *d.real = reinterpret_cast<void*>(real(reinterpret_cast<const unsigned char*>(d.name)));
        all = all && *d.real;
    }
    for (const DrawEntry& d : kMakers)
        *d.real = reinterpret_cast<void*>(real(reinterpret_cast<const unsigned char*>(d.name)));
    gl.renews = all;
}

Proc Lookup(const unsigned char* name)
{
    GetProc real = Driver();
    if (!real) return nullptr;
    Proc p = real(name);
    if (!p) return p;
    TakeEntryPoints(real);
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "glLinkProgram") == 0) return gl.link ? reinterpret_cast<Proc>(&LinkProgram) : p;
    if (!gl.renews) return p;
    if (std::strcmp(n, "glUseProgram") == 0) return reinterpret_cast<Proc>(&UseProgram);
    if (std::strcmp(n, "glProgramBinary") == 0) return reinterpret_cast<Proc>(&ProgramBinary);
    for (const DrawEntry& d : kDraws)
        if (std::strcmp(n, d.name) == 0) return d.call;
    for (const DrawEntry& d : kMakers)
        if (std::strcmp(n, d.name) == 0) return *d.real ? d.call : p;
    return p;
}
} // namespace

extern "C" __attribute__((visibility("default"))) Proc glXGetProcAddressARB(const unsigned char* name)
{
    return Lookup(name);
}
extern "C" __attribute__((visibility("default"))) Proc glXGetProcAddress(const unsigned char* name)
{
    return Lookup(name);
}
