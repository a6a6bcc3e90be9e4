// Software GL (Mesa's llvmpipe) keys the machine code it makes for a program's
// draws on the program as it holds it, and holds a program linked from source
// otherwise than one restored from a binary (its own disk cache, or the renderer's
// shader cache): a later run, which restores every program, asks for variants the
// first run never made, and compiles them again while it loads. So here a program
// linked from source is restored at once from its own binary, before it draws: the
// first run makes the variants every later run asks for.
//
// The renderer takes its GL entry points through glXGetProcAddressARB; the program
// exports this one in its place (see src/game/CMakeLists.txt) and hands out a
// glLinkProgram that does the above on software GL, the driver's own everywhere else.
#include "common/log/Log.h"
#include <dlfcn.h>
#include <cstring>
#include <vector>

namespace
{
using GLuint = unsigned int;
using GLint = int;
using GLenum = unsigned int;
using GLsizei = int;
using Proc = void (*)();
using GetProc = Proc (*)(const unsigned char*);

constexpr GLenum kLinkStatus = 0x8B82, kBinaryLength = 0x8741, kBinaryFormats = 0x87FE, kRenderer = 0x1F01;

struct Gl
{
    void (*link)(GLuint) = nullptr;
    void (*programiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*getBinary)(GLuint, GLsizei, GLsizei*, GLenum*, void*) = nullptr;
    void (*binary)(GLuint, GLenum, const void*, GLsizei) = nullptr;
    void (*integerv)(GLenum, GLint*) = nullptr;
    const unsigned char* (*string)(GLenum) = nullptr;
    int restore = -1; // -1 not known yet (a context is needed), 0 no, 1 yes
};
Gl gl;

GetProc Driver()
{
    static GetProc real = reinterpret_cast<GetProc>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    return real;
}

bool Restores()
{
    if (gl.restore < 0)
    {
        const unsigned char* r = gl.string ? gl.string(kRenderer) : nullptr;
        GLint formats = 0;
        if (gl.integerv) gl.integerv(kBinaryFormats, &formats);
        gl.restore = r && std::strstr(reinterpret_cast<const char*>(r), "llvmpipe") && formats > 0 &&
                     gl.programiv && gl.getBinary && gl.binary;
        if (gl.restore)
            vl::LogO("Software GL: programs linked from source are restored from their own binary");
    }
    return gl.restore == 1;
}

void LinkProgram(GLuint program)
{
    gl.link(program);
    if (!Restores()) return;
    GLint ok = 0, size = 0;
    gl.programiv(program, kLinkStatus, &ok);
    gl.programiv(program, kBinaryLength, &size);
    if (!ok || size <= 0) return;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    GLsizei got = 0;
    GLenum format = 0;
    gl.getBinary(program, size, &got, &format, bytes.data());
    if (got <= 0) return;
    gl.binary(program, format, bytes.data(), got);
    gl.programiv(program, kLinkStatus, &ok);
    if (!ok) gl.link(program); // the driver refused its own binary: linked from source again
}

Proc Lookup(const unsigned char* name)
{
    GetProc real = Driver();
    if (!real) return nullptr;
    Proc p = real(name);
    if (!p || std::strcmp(reinterpret_cast<const char*>(name), "glLinkProgram") != 0) return p;
    auto get = [&](const char* n) { return real(reinterpret_cast<const unsigned char*>(n)); };
    gl.link = reinterpret_cast<void (*)(GLuint)>(p);
    gl.programiv = reinterpret_cast<void (*)(GLuint, GLenum, GLint*)>(get("glGetProgramiv"));
    gl.getBinary = reinterpret_cast<void (*)(GLuint, GLsizei, GLsizei*, GLenum*, void*)>(get("glGetProgramBinary"));
    gl.binary = reinterpret_cast<void (*)(GLuint, GLenum, const void*, GLsizei)>(get("glProgramBinary"));
    gl.integerv = reinterpret_cast<void (*)(GLenum, GLint*)>(get("glGetIntegerv"));
    gl.string = reinterpret_cast<const unsigned char* (*)(GLenum)>(get("glGetString"));
    return reinterpret_cast<Proc>(&LinkProgram);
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
