/*
 * Replays a growing record of device requests through small JavaScript bridges. Four cursors, one
 * per list, remember how far earlier calls got, so an entry is handled once; this relies on the
 * lists only being appended to, never shortened. Within one call the order goes by kind,
 * vibrations first and toasts last, not by when each was asked for.
 */
#include "platform/web/BrowserDevice.h"

#include <emscripten.h>

#include <string>

#include "platform/services/DeviceRecord.h"

namespace {

EM_JS(void, teavora_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

// The page opens it (page.js's Module.openUrl: the store page in a new tab, the feedback mail
// handed to the mail app).
EM_JS(void, teavora_open_url, (const char* url), {
    if (Module.openUrl) Module.openUrl(UTF8ToString(url));
});

// writeText returns a promise; the empty catch keeps a denied write from surfacing as an unhandled
// rejection.
EM_JS(void, teavora_clipboard, (const char* text), {
    if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function(){});
});

EM_JS(void, teavora_native_toast, (const char* text, double seconds), {
    if (Module.showNativeToast) Module.showNativeToast(UTF8ToString(text), seconds);
});

}  // namespace

namespace teavora::web {

bool BrowserDevice::Openable(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

void BrowserDevice::Follow(const platform::DeviceRecord& record) {
    for (; vibrations_ < record.vibrations.size(); ++vibrations_)
        teavora_vibrate(record.vibrations[vibrations_]);
    for (; urls_ < record.urls.size(); ++urls_) {
        // A refused URL still advances the cursor, so it is dropped, not retried next frame.
        if (Openable(record.urls[urls_])) teavora_open_url(record.urls[urls_].c_str());
    }
    for (; clipboard_ < record.clipboard.size(); ++clipboard_)
        teavora_clipboard(record.clipboard[clipboard_].c_str());
    for (; toasts_ < record.toasts.size(); ++toasts_) {
        const auto& toast = record.toasts[toasts_];
        if (!toast.value("native", false)) continue;  // the game draws its own toasts
        teavora_native_toast(toast.value("text", std::string()).c_str(),
                             toast.value("seconds", 2.0));
    }
}

}  // namespace teavora::web
