#include "io/settings/secret_store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#if CORVANE_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace corvane {
namespace {

class NoSecretStore final : public SecretStore {
public:
    std::optional<std::string> read_lichess_token(std::string_view) override { return std::nullopt; }
    bool write_lichess_token(std::string_view, std::string_view) override { return false; }
};

#if CORVANE_HAVE_LIBSECRET

constexpr int kBusQueryTimeoutMs = 500;
constexpr auto kSecretCallTimeout = std::chrono::seconds(3);
constexpr const char* kSecretServiceName = "org.freedesktop.secrets";

// The entry is keyed by the settings file it belongs to, so two data folders
// (for example a test's temporary home) never share or overwrite a token.
const SecretSchema kTokenSchema = {
    "org.corvane.LichessToken",
    SECRET_SCHEMA_NONE,
    {
        {"settings_file", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Set once a call ran into the deadline: a bus that hangs rarely recovers, and
// every later settings read would otherwise wait the full deadline again.
std::atomic<bool> gave_up{false};

// Runs `call` with a cancellable that a watchdog cancels after the deadline,
// so an unlock prompt nobody answers or a hung service cannot block the caller.
template <typename Call>
auto with_deadline(Call call) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, kSecretCallTimeout, [&] { return done; })) {
            gave_up = true;
            g_cancellable_cancel(cancellable);
        }
    });
    auto result = call(cancellable);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    g_object_unref(cancellable);
    return result;
}

bool bus_names_contain(GDBusConnection* bus, const char* method, const char* wanted, GCancellable* cancellable) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kBusQueryTimeoutMs, cancellable, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    bool found = false;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const gchar* name = nullptr;
    while (!found && g_variant_iter_next(names, "&s", &name)) found = g_strcmp0(name, wanted) == 0;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

bool session_bus_named() {
    if (gave_up) return false;
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

// Checked before every use, under the caller's deadline: without a session bus
// address GLib would try to autolaunch a bus, and an absent service would make
// libsecret wait for D-Bus activation.
bool service_reachable(GCancellable* cancellable) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    const bool reachable = bus_names_contain(bus, "ListNames", kSecretServiceName, cancellable) ||
                           bus_names_contain(bus, "ListActivatableNames", kSecretServiceName, cancellable);
    g_object_unref(bus);
    return reachable;
}

class LibsecretStore final : public SecretStore {
public:
    std::optional<std::string> read_lichess_token(std::string_view settings_file) override {
        if (!session_bus_named()) return std::nullopt;
        const std::string key(settings_file);
        return with_deadline([&](GCancellable* cancellable) -> std::optional<std::string> {
            if (!service_reachable(cancellable)) return std::nullopt;
            GError* error = nullptr;
            gchar* secret =
                secret_password_lookup_sync(&kTokenSchema, cancellable, &error, "settings_file", key.c_str(), nullptr);
            if (error) {
                g_clear_error(&error);
                return std::nullopt;
            }
            if (!secret) return std::string();
            std::string token(secret);
            secret_password_free(secret);
            return token;
        });
    }

    bool write_lichess_token(std::string_view settings_file, std::string_view token) override {
        if (!session_bus_named()) return false;
        const std::string key(settings_file);
        const std::string value(token);
        return with_deadline([&](GCancellable* cancellable) {
            if (!service_reachable(cancellable)) return false;
            GError* error = nullptr;
            if (value.empty()) {
                secret_password_clear_sync(&kTokenSchema, cancellable, &error, "settings_file", key.c_str(), nullptr);
            } else {
                secret_password_store_sync(&kTokenSchema, SECRET_COLLECTION_DEFAULT, "Corvane: Lichess API token",
                                           value.c_str(), cancellable, &error, "settings_file", key.c_str(), nullptr);
            }
            const bool ok = error == nullptr;
            g_clear_error(&error);
            return ok;
        });
    }
};

#endif

}  // namespace

SecretStore& no_secret_store() {
    static NoSecretStore store;
    return store;
}

SecretStore& desktop_secret_store() {
#if CORVANE_HAVE_LIBSECRET
    static LibsecretStore store;
    return store;
#else
    return no_secret_store();
#endif
}

}  // namespace corvane
