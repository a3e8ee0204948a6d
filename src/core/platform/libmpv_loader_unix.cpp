// libmpv is opened when the first player is made, not when the process starts: linked directly it
// brings some two hundred libraries (codecs, audio and video outputs) whose loading and
// relocation came before main on every launch, and slowed every library opened after them.
// These definitions stand in for the library's entry points the application uses and forward
// to the library opened at first use; without it a player is never created (mpv_create gives
// null) and the other entry points are not reached.

#include "core/debug/diagnostics_log.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QString>

#include <dlfcn.h>

namespace
{

struct Libmpv {
    decltype(&::mpv_client_api_version) client_api_version = nullptr;
    decltype(&::mpv_command_async) command_async = nullptr;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_error_string) error_string = nullptr;
    decltype(&::mpv_free) free = nullptr;
    decltype(&::mpv_get_property) get_property = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_observe_property) observe_property = nullptr;
    decltype(&::mpv_render_context_create) render_context_create = nullptr;
    decltype(&::mpv_render_context_free) render_context_free = nullptr;
    decltype(&::mpv_render_context_render) render_context_render = nullptr;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
    decltype(&::mpv_render_context_update) render_context_update = nullptr;
    decltype(&::mpv_request_log_messages) request_log_messages = nullptr;
    decltype(&::mpv_set_option_string) set_option_string = nullptr;
    decltype(&::mpv_set_property_async) set_property_async = nullptr;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&::mpv_wait_event) wait_event = nullptr;
    bool usable = false;
    QString problem;
};

template <typename F> bool resolve(void *library, const char *name, F &slot)
{
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

Libmpv open()
{
    Libmpv api;
    // The library's name for the API version these sources were compiled against (CMake).
    const char *soname = QV_LIBMPV_SONAME;
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        api.problem = QString::fromLocal8Bit(dlerror());
        return api;
    }
    bool all = true;
#define QV_MPV_RESOLVE(field) all = resolve(library, "mpv_" #field, api.field) && all
    QV_MPV_RESOLVE(client_api_version);
    QV_MPV_RESOLVE(command_async);
    QV_MPV_RESOLVE(create);
    QV_MPV_RESOLVE(error_string);
    QV_MPV_RESOLVE(free);
    QV_MPV_RESOLVE(get_property);
    QV_MPV_RESOLVE(initialize);
    QV_MPV_RESOLVE(observe_property);
    QV_MPV_RESOLVE(render_context_create);
    QV_MPV_RESOLVE(render_context_free);
    QV_MPV_RESOLVE(render_context_render);
    QV_MPV_RESOLVE(render_context_set_update_callback);
    QV_MPV_RESOLVE(render_context_update);
    QV_MPV_RESOLVE(request_log_messages);
    QV_MPV_RESOLVE(set_option_string);
    QV_MPV_RESOLVE(set_property_async);
    QV_MPV_RESOLVE(set_wakeup_callback);
    QV_MPV_RESOLVE(terminate_destroy);
    QV_MPV_RESOLVE(wait_event);
#undef QV_MPV_RESOLVE
    if (!all) {
        api.problem = QStringLiteral("%1 lacks an entry point").arg(QString::fromLatin1(soname));
        return api;
    }
    // A library of another major version would read these sources' structures differently.
    if ((api.client_api_version() >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        api.problem = QStringLiteral("%1 has client API %2")
                          .arg(QString::fromLatin1(soname))
                          .arg(api.client_api_version());
        return api;
    }
    api.usable = true;
    return api; // the library stays open for the rest of the run
}

// Opened once, on whichever thread comes first (the render thread calls in too).
const Libmpv &lib()
{
    static const Libmpv api = open();
    return api;
}

} // namespace

extern "C" {

unsigned long mpv_client_api_version(void)
{
    return lib().usable ? lib().client_api_version() : 0;
}

mpv_handle *mpv_create(void)
{
    const Libmpv &api = lib();
    if (!api.usable) {
        static bool told = false; // once a run
        if (!told) {
            told = true;
            const QString line = QStringLiteral("libmpv unavailable: ") + DiagnosticsLog::clip(api.problem);
            // The log lives on the user-interface thread, where players are made.
            DiagnosticsLog::log(QStringLiteral("player"), line);
        }
        return nullptr;
    }
    return api.create();
}

const char *mpv_error_string(int error)
{
    return lib().usable ? lib().error_string(error) : "libmpv unavailable";
}

// Below: reached only with a handle or a render context, so only with the library open.
int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args)
{
    return lib().command_async(ctx, reply_userdata, args);
}

void mpv_free(void *data)
{
    if (data)
        lib().free(data);
}

int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return lib().get_property(ctx, name, format, data);
}

int mpv_initialize(mpv_handle *ctx)
{
    return lib().initialize(ctx);
}

int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name, mpv_format format)
{
    return lib().observe_property(mpv, reply_userdata, name, format);
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)
{
    return lib().render_context_create(res, mpv, params);
}

void mpv_render_context_free(mpv_render_context *ctx)
{
    lib().render_context_free(ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    return lib().render_context_render(ctx, params);
}

void mpv_render_context_set_update_callback(
    mpv_render_context *ctx, mpv_render_update_fn callback, void *callback_ctx)
{
    lib().render_context_set_update_callback(ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx)
{
    return lib().render_context_update(ctx);
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    return lib().request_log_messages(ctx, min_level);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    return lib().set_option_string(ctx, name, data);
}

int mpv_set_property_async(
    mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data)
{
    return lib().set_property_async(ctx, reply_userdata, name, format, data);
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    lib().set_wakeup_callback(ctx, cb, d);
}

void mpv_terminate_destroy(mpv_handle *ctx)
{
    if (ctx)
        lib().terminate_destroy(ctx);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout)
{
    return lib().wait_event(ctx, timeout);
}

} // extern "C"
