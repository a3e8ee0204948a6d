// A census of the OpenGL objects the application holds, for bench_navigation_driver
// (QUORVANTA_NAV_GL=1). The driver library is preloaded, so its glXGetProcAddress is the one
// Qt and libmpv resolve their GL calls through: for the calls that make, fill and delete
// textures, buffers, framebuffers, renderbuffers, vertex arrays, shaders, programs and fences it
// hands out counting stand-ins that forward to the GL library's own. Names are counted per
// context; the bytes are what the last upload of each level asked for, not what the driver keeps.
#include "gl_census.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{

using GLuint = unsigned int;
using GLenum = unsigned int;
using GLint = int;
using GLsizei = int;
using GLbitfield = unsigned int;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;
using GLsync = void *;
using Proc = void (*)();

constexpr GLenum kTexture2d = 0x0DE1;
constexpr GLenum kCubeMap = 0x8513;
// The six cube faces are consecutive values, so subtracting the first gives a face index from 0 to
// 5.
constexpr GLenum kCubeMapFirstFace = 0x8515;
constexpr GLenum kCubeMapLastFace = 0x851A;
constexpr GLenum kTexture0 = 0x84C0;

// The values index the arrays in State and the words below, so both must keep this order, with
// KindCount last. They also go into the binding slots of buffers and renderbuffers.
enum Kind {
    Texture,
    Buffer,
    Framebuffer,
    Renderbuffer,
    VertexArray,
    Shader,
    Program,
    Fence,
    Context,
    KindCount
};
const char *const kKindWords[KindCount]
    = { "tex", "buf", "fbo", "rbo", "vao", "shader", "program", "fence", "ctx" };

// Identifies one object. GL hands out the same small integers in unrelated contexts, so the
// context is part of the identity. Fences and contexts are identified by their own pointer, which
// is why the name is pointer-sized, and are stored with a null context.
struct Key {
    const void *context;
    quintptr name;
    bool operator==(const Key &o) const { return context == o.context && name == o.name; }
};
// QHash finds this overload for Key; it must mix the same fields that operator== compares.
size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.context, k.name);
}

// All counts and the bindings needed to attribute bytes to an object. GL calls can come from
// several threads, so each access holds the mutex.
struct State {
    QMutex mutex;
    QHash<Key, qint64> live[KindCount]; // name → bytes its storage asked for
    QHash<Key, QHash<int, qint64>> textureLevels; // texture → (level, face) → bytes
    QHash<const void *, GLenum> activeUnit;
    // Storage calls name a target rather than an object, so the last name bound to each target has
    // to be remembered here.
    QHash<std::pair<const void *, quint64>, GLuint> bound; // (context, unit and target) → name
    // Only ever grows, unlike the live tables; the gap between the two is what has been deleted.
    qint64 made[KindCount] = {};
    qint64 uploadedTextureBytes = 0;
    qint64 uploadedBufferBytes = 0;
};
State *state = nullptr;

void *glxLibrary()
{
    // Opened by name so that symbols can be looked up in this very library. A search across the
    // whole process could find the functions exported below instead, and they would then call
    // themselves.
    static void *handle = dlopen("libGLX.so.0", RTLD_LAZY);
    return handle;
}
// Gives null when the library or the symbol is not there.
template <typename F> F realGlx(const char *name)
{
    return reinterpret_cast<F>(glxLibrary() ? dlsym(glxLibrary(), name) : nullptr);
}

using GetProc = Proc (*)(const unsigned char *);
GetProc realGetProc()
{
    static const GetProc get = realGlx<GetProc>("glXGetProcAddressARB");
    return get;
}

// Asked anew on every call, since each thread has its own current context and may change it.
const void *currentContext()
{
    using Current = void *(*)();
    static const Current current = realGlx<Current>("glXGetCurrentContext");
    return current ? current() : nullptr;
}

// Estimates the size from the format alone. It takes sized internal formats as well as the plain
// pixel formats that glTexSubImage2D passes.
qint64 bytesPerPixel(GLenum format)
{
    switch (format) {
    case 0x1903: // RED
    case 0x1906: // ALPHA
    case 0x1909: // LUMINANCE
    case 0x8229: // R8
    case 0x803C: // ALPHA8
        return 1;
    case 0x8227: // RG
    case 0x190A: // LUMINANCE_ALPHA
    case 0x822B: // RG8
    case 0x822A: // R16
        return 2;
    case 0x1907: // RGB
    case 0x8051: // RGB8
        return 3;
    case 0x881A: // RGBA16F
    case 0x805B: // RGBA16
        return 8;
    case 0x8814: // RGBA32F
        return 16;
    // Four bytes fits the common RGBA8 and also stands in for formats not listed.
    default:
        return 4;
    }
}

// The unit and the target a texture is bound to, as one key.
quint64 bindingSlot(const void *context, GLenum target)
{
    // The unit fills bits 32 to 47 and the target the low 32: texture unit 1 with a 2D target
    // gives 0x84C1 << 32 | 0x0DE1. Until glActiveTexture is seen, a context is on unit 0, as GL
    // defines. The caller must hold the mutex.
    return (quint64(state->activeUnit.value(context, kTexture0)) << 32) | target;
}

// Called after the GL function, because only then does the array hold the new names. Each starts
// at 0 bytes until a storage call gives it a size.
void noteMade(Kind kind, GLsizei n, const GLuint *names)
{
    QMutexLocker lock(&state->mutex);
    const void *context = currentContext();
    for (GLsizei i = 0; i < n; ++i) {
        state->live[kind].insert({ context, names[i] }, 0);
        ++state->made[kind];
    }
}

void noteDeleted(Kind kind, GLsizei n, const GLuint *names)
{
    QMutexLocker lock(&state->mutex);
    const void *context = currentContext();
    for (GLsizei i = 0; i < n; ++i) {
        // Removing an unknown name does nothing, so deleting name 0, which GL permits, leaves the
        // counts alone.
        state->live[kind].remove({ context, names[i] });
        if (kind == Texture)
            state->textureLevels.remove({ context, names[i] });
    }
}

// Attributes one level's storage to the texture bound to the target on the active unit, then sums
// all its levels anew.
void noteTextureBytes(GLenum target, GLint level, qint64 bytes)
{
    QMutexLocker lock(&state->mutex);
    const void *context = currentContext();
    int face = 0;
    GLenum bindTarget = target;
    if (target >= kCubeMapFirstFace && target <= kCubeMapLastFace) {
        face = int(target - kCubeMapFirstFace);
        // Faces are uploaded one by one, but the texture is bound to the cube map target, so the
        // lookup needs that one.
        bindTarget = kCubeMap;
    }
    const GLuint name = state->bound.value({ context, bindingSlot(context, bindTarget) });
    const Key key { context, name };
    auto &levels = state->textureLevels[key];
    // Eight slots a level leave room for the six faces: level 2, face 3 becomes 19. Assigning
    // instead of adding means that an image specified again replaces its old size.
    levels[level * 8 + face] = bytes;
    qint64 sum = 0;
    for (qint64 b : std::as_const(levels))
        sum += b;
    // Without this check, operator[] would create a live entry for name 0 or for a texture that
    // the census did not see being made.
    if (state->live[Texture].contains(key))
        state->live[Texture][key] = sum;
    state->uploadedTextureBytes += bytes;
}

// Sets the size of the bound buffer or renderbuffer. New storage replaces the old, so the figure
// is overwritten. The slot must be composed exactly as in noteBound, or the object is not found.
void noteBoundStorage(Kind kind, GLenum target, qint64 bytes)
{
    QMutexLocker lock(&state->mutex);
    const void *context = currentContext();
    const Key key { context, state->bound.value({ context, (quint64(kind) << 48) | target }) };
    if (state->live[kind].contains(key))
        state->live[kind][key] = bytes;
}

void noteBound(Kind kind, GLenum target, GLuint name)
{
    QMutexLocker lock(&state->mutex);
    const void *context = currentContext();
    // Texture bindings belong to the active unit; the others do not. Kinds other than Texture are
    // nonzero, so their bits from 48 up keep these slots apart from the texture ones, whose unit
    // ends at bit 47.
    const quint64 slot = kind == Texture ? bindingSlot(context, target) : (quint64(kind) << 48) | target;
    // Binding 0 is stored as well, so later storage calls are not charged to the object bound
    // before.
    state->bound.insert({ context, slot }, name);
}

// The GL library's function for a name; each stand-in resolves its own once.
template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(realGetProc()(reinterpret_cast<const unsigned char *>(name)));
}

#define QV_REAL(name, type) static const auto forward = real<type>(name)

using GenFn = void (*)(GLsizei, GLuint *);
using DeleteFn = void (*)(GLsizei, const GLuint *);

// One body serves every glGen* call of this shape; each pair of kind and name is its own
// instantiation with its own forward pointer.
template <Kind kind, const char *genName> void genStandIn(GLsizei n, GLuint *names)
{
    static const auto forward = real<GenFn>(genName);
    forward(n, names);
    noteMade(kind, n, names);
}
template <Kind kind, const char *deleteName> void deleteStandIn(GLsizei n, const GLuint *names)
{
    static const auto forward = real<DeleteFn>(deleteName);
    noteDeleted(kind, n, names);
    forward(n, names);
}

// Named arrays because a string literal cannot be a template argument. They are also the names in
// the table below, which keeps the lookup and the forwarded call in step.
constexpr char kGenTextures[] = "glGenTextures";
constexpr char kDeleteTextures[] = "glDeleteTextures";
constexpr char kGenBuffers[] = "glGenBuffers";
constexpr char kDeleteBuffers[] = "glDeleteBuffers";
constexpr char kGenFramebuffers[] = "glGenFramebuffers";
constexpr char kDeleteFramebuffers[] = "glDeleteFramebuffers";
constexpr char kGenRenderbuffers[] = "glGenRenderbuffers";
constexpr char kDeleteRenderbuffers[] = "glDeleteRenderbuffers";
constexpr char kGenVertexArrays[] = "glGenVertexArrays";
constexpr char kDeleteVertexArrays[] = "glDeleteVertexArrays";

GLuint createShader(GLenum type)
{
    QV_REAL("glCreateShader", GLuint(*)(GLenum));
    const GLuint name = forward(type);
    // A single name is passed as an array of one, so shaders and programs share the counting of
    // the glGen* kinds.
    noteMade(Shader, 1, &name);
    return name;
}
void deleteShader(GLuint name)
{
    QV_REAL("glDeleteShader", void (*)(GLuint));
    noteDeleted(Shader, 1, &name);
    forward(name);
}
GLuint createProgram()
{
    QV_REAL("glCreateProgram", GLuint(*)());
    const GLuint name = forward();
    noteMade(Program, 1, &name);
    return name;
}
void deleteProgram(GLuint name)
{
    QV_REAL("glDeleteProgram", void (*)(GLuint));
    noteDeleted(Program, 1, &name);
    forward(name);
}
GLsync fenceSync(GLenum condition, GLbitfield flags)
{
    QV_REAL("glFenceSync", GLsync(*)(GLenum, GLbitfield));
    const GLsync sync = forward(condition, flags);
    QMutexLocker lock(&state->mutex);
    // Sync objects are shared between contexts that share objects, so one may be deleted under
    // another context than it was made in. The null context lets that deletion find it.
    state->live[Fence].insert({ nullptr, quintptr(sync) }, 0);
    ++state->made[Fence];
    return sync;
}
void deleteSync(GLsync sync)
{
    QV_REAL("glDeleteSync", void (*)(GLsync));
    {
        QMutexLocker lock(&state->mutex);
        // Removed before the real call: once the fence is gone its address may be given to a new
        // one on another thread, whose record would then be erased.
        state->live[Fence].remove({ nullptr, quintptr(sync) });
    }
    forward(sync);
}
void activeTexture(GLenum unit)
{
    QV_REAL("glActiveTexture", void (*)(GLenum));
    {
        QMutexLocker lock(&state->mutex);
        // The active unit belongs to the context, so switching contexts must not carry it over.
        state->activeUnit.insert(currentContext(), unit);
    }
    forward(unit);
}
void bindTexture(GLenum target, GLuint name)
{
    QV_REAL("glBindTexture", void (*)(GLenum, GLuint));
    noteBound(Texture, target, name);
    forward(target, name);
}
void bindBuffer(GLenum target, GLuint name)
{
    QV_REAL("glBindBuffer", void (*)(GLenum, GLuint));
    noteBound(Buffer, target, name);
    forward(target, name);
}
void bindRenderbuffer(GLenum target, GLuint name)
{
    QV_REAL("glBindRenderbuffer", void (*)(GLenum, GLuint));
    noteBound(Renderbuffer, target, name);
    forward(target, name);
}
void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
    GLenum format, GLenum type, const void *pixels)
{
    QV_REAL("glTexImage2D",
        void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void *));
    // Widened to 64 bits before multiplying, since a large image in a wide format can exceed 32
    // bits. An RGBA8 image of 1920 x 1080 counts as 8,294,400 bytes.
    noteTextureBytes(target, level, qint64(w) * h * bytesPerPixel(GLenum(internalFormat)));
    forward(target, level, internalFormat, w, h, border, format, type, pixels);
}
void texStorage2D(GLenum target, GLsizei levels, GLenum internalFormat, GLsizei w, GLsizei h)
{
    QV_REAL("glTexStorage2D", void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei));
    // Allocates the whole mip chain at once, so each level is noted in turn. Sides halve and stop
    // at 1: a 256 x 64 RGBA8 texture has 65,536 bytes at level 0 and 2 x 1 x 4 = 8 at level 7.
    for (GLsizei level = 0; level < levels; ++level)
        noteTextureBytes(target, level,
            qint64(std::max(1, w >> level)) * std::max(1, h >> level) * bytesPerPixel(internalFormat));
    forward(target, levels, internalFormat, w, h);
}
void texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
    GLenum type, const void *pixels)
{
    QV_REAL("glTexSubImage2D",
        void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void *));
    {
        QMutexLocker lock(&state->mutex);
        // Writes into storage that already exists, so only the upload total grows and the
        // texture's size stays.
        state->uploadedTextureBytes += qint64(w) * h * bytesPerPixel(format);
    }
    forward(target, level, x, y, w, h, format, type, pixels);
}
void bufferData(GLenum target, GLsizeiptr size, const void *data, GLenum usage)
{
    QV_REAL("glBufferData", void (*)(GLenum, GLsizeiptr, const void *, GLenum));
    // Takes and releases the mutex itself. It has to stay outside the locked block below, as
    // QMutex is not recursive and a nested lock would deadlock.
    noteBoundStorage(Buffer, target, size);
    {
        QMutexLocker lock(&state->mutex);
        state->uploadedBufferBytes += size;
    }
    forward(target, size, data, usage);
}
void bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void *data)
{
    QV_REAL("glBufferSubData", void (*)(GLenum, GLintptr, GLsizeiptr, const void *));
    {
        QMutexLocker lock(&state->mutex);
        // Overwrites part of an existing buffer, so its recorded size is left alone.
        state->uploadedBufferBytes += size;
    }
    forward(target, offset, size, data);
}
void renderbufferStorage(GLenum target, GLenum format, GLsizei w, GLsizei h)
{
    QV_REAL("glRenderbufferStorage", void (*)(GLenum, GLenum, GLsizei, GLsizei));
    noteBoundStorage(Renderbuffer, target, qint64(w) * h * bytesPerPixel(format));
    forward(target, format, w, h);
}
void renderbufferStorageMultisample(GLenum target, GLsizei samples, GLenum format, GLsizei w, GLsizei h)
{
    QV_REAL("glRenderbufferStorageMultisample", void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei));
    // Every sample has its own storage, so four samples at 1920 x 1080 RGBA8 count as 33,177,600
    // bytes. Zero samples means a plain renderbuffer and counts as one.
    noteBoundStorage(Renderbuffer, target, qint64(w) * h * bytesPerPixel(format) * std::max(1, samples));
    forward(target, samples, format, w, h);
}
using CreateContextAttribs = void *(*)(void *, void *, void *, int, const int *);
// Contexts are made here or through glXCreateNewContext below; both record into the same table,
// and glXDestroyContext removes from it.
void *createContextAttribs(void *display, void *config, void *share, int direct, const int *attributes)
{
    QV_REAL("glXCreateContextAttribsARB", CreateContextAttribs);
    void *context = forward(display, config, share, direct, attributes);
    QMutexLocker lock(&state->mutex);
    state->live[Context].insert({ nullptr, quintptr(context) }, 0);
    ++state->made[Context];
    return context;
}

struct StandIn {
    const char *name;
    Proc proc;
};
const StandIn kStandIns[] = {
    { kGenTextures, reinterpret_cast<Proc>(&genStandIn<Texture, kGenTextures>) },
    { kDeleteTextures, reinterpret_cast<Proc>(&deleteStandIn<Texture, kDeleteTextures>) },
    { kGenBuffers, reinterpret_cast<Proc>(&genStandIn<Buffer, kGenBuffers>) },
    { kDeleteBuffers, reinterpret_cast<Proc>(&deleteStandIn<Buffer, kDeleteBuffers>) },
    { kGenFramebuffers, reinterpret_cast<Proc>(&genStandIn<Framebuffer, kGenFramebuffers>) },
    { kDeleteFramebuffers, reinterpret_cast<Proc>(&deleteStandIn<Framebuffer, kDeleteFramebuffers>) },
    { kGenRenderbuffers, reinterpret_cast<Proc>(&genStandIn<Renderbuffer, kGenRenderbuffers>) },
    { kDeleteRenderbuffers, reinterpret_cast<Proc>(&deleteStandIn<Renderbuffer, kDeleteRenderbuffers>) },
    { kGenVertexArrays, reinterpret_cast<Proc>(&genStandIn<VertexArray, kGenVertexArrays>) },
    { kDeleteVertexArrays, reinterpret_cast<Proc>(&deleteStandIn<VertexArray, kDeleteVertexArrays>) },
    { "glCreateShader", reinterpret_cast<Proc>(&createShader) },
    { "glDeleteShader", reinterpret_cast<Proc>(&deleteShader) },
    { "glCreateProgram", reinterpret_cast<Proc>(&createProgram) },
    { "glDeleteProgram", reinterpret_cast<Proc>(&deleteProgram) },
    { "glFenceSync", reinterpret_cast<Proc>(&fenceSync) },
    { "glDeleteSync", reinterpret_cast<Proc>(&deleteSync) },
    { "glActiveTexture", reinterpret_cast<Proc>(&activeTexture) },
    { "glBindTexture", reinterpret_cast<Proc>(&bindTexture) },
    { "glBindBuffer", reinterpret_cast<Proc>(&bindBuffer) },
    { "glBindRenderbuffer", reinterpret_cast<Proc>(&bindRenderbuffer) },
    { "glTexImage2D", reinterpret_cast<Proc>(&texImage2D) },
    { "glTexStorage2D", reinterpret_cast<Proc>(&texStorage2D) },
    { "glTexSubImage2D", reinterpret_cast<Proc>(&texSubImage2D) },
    { "glBufferData", reinterpret_cast<Proc>(&bufferData) },
    { "glBufferSubData", reinterpret_cast<Proc>(&bufferSubData) },
    { "glRenderbufferStorage", reinterpret_cast<Proc>(&renderbufferStorage) },
    { "glRenderbufferStorageMultisample", reinterpret_cast<Proc>(&renderbufferStorageMultisample) },
    { "glXCreateContextAttribsARB", reinterpret_cast<Proc>(&createContextAttribs) },
};

// Names outside the table, and every name before the census starts, get the library's own
// function. A caller that keeps such an early pointer goes on uncounted, so the census has to
// start before GL functions are resolved.
Proc lookUp(const unsigned char *name)
{
    if (state && name)
        for (const StandIn &s : kStandIns)
            if (std::strcmp(s.name, reinterpret_cast<const char *>(name)) == 0)
                return s.proc;
    return realGetProc() ? realGetProc()(name) : nullptr;
}

} // namespace

extern "C" {
// Exported unmangled and visible, so that in a preloaded library it is found ahead of the GL
// library's. Both spellings are provided because callers may use either.
__attribute__((visibility("default"))) Proc glXGetProcAddressARB(const unsigned char *name)
{
    return lookUp(name);
}
__attribute__((visibility("default"))) Proc glXGetProcAddress(const unsigned char *name)
{
    return lookUp(name);
}
// Interposed by symbol name and not handed out by lookUp, so it also runs when nothing is counted
// and must test state.
__attribute__((visibility("default"))) void *glXCreateNewContext(
    void *display, void *config, int type, void *share, int direct)
{
    using Create = void *(*)(void *, void *, int, void *, int);
    static const auto forward = realGlx<Create>("glXCreateNewContext");
    void *context = forward(display, config, type, share, direct);
    if (state) {
        QMutexLocker lock(&state->mutex);
        state->live[Context].insert({ nullptr, quintptr(context) }, 0);
        ++state->made[Context];
    }
    return context;
}
__attribute__((visibility("default"))) void glXDestroyContext(void *display, void *context)
{
    using Destroy = void (*)(void *, void *);
    static const auto forward = realGlx<Destroy>("glXDestroyContext");
    if (state) {
        QMutexLocker lock(&state->mutex);
        // The record goes before the real call, because a new context could receive the freed
        // address at once.
        state->live[Context].remove({ nullptr, quintptr(context) });
    }
    forward(display, context);
}
}

namespace bench
{

void startGlCensus()
{
    if (!state)
        state = new State;
}

QByteArray glCensusWords()
{
    if (!state)
        return {};
    // Held for the whole line, so all figures describe the same moment.
    QMutexLocker lock(&state->mutex);
    QByteArray out = " gl";
    for (int k = 0; k < KindCount; ++k) {
        qint64 bytes = 0;
        for (qint64 b : std::as_const(state->live[k]))
            bytes += b;
        // Live before made: "tex 3/10" means ten textures were made and three still exist.
        out += ' ' + QByteArray(kKindWords[k]) + ' ' + QByteArray::number(state->live[k].size()) + '/'
            + QByteArray::number(state->made[k]);
        // Kinds that never receive a size, such as shaders or fences, print no bytes. The division
        // rounds down, so 1,500 bytes show as 1 KiB.
        if (bytes > 0)
            out += " (" + QByteArray::number(bytes / 1024) + " KiB)";
    }
    out += " uploaded tex " + QByteArray::number(state->uploadedTextureBytes / 1024) + " KiB buf "
        + QByteArray::number(state->uploadedBufferBytes / 1024) + " KiB";
    return out;
}

} // namespace bench
