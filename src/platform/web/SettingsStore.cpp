// The browser's platform::SettingsStore: the page's localStorage, one entry per key under the
// prefix "teavora.", the value written as "i:<int>" or "s:<text>". localStorage writes are
// synchronous, so a value is stored when the call returns and a tab closed right after it loses
// nothing; a reload reads everything back. Reads go to the storage, as on the desktop. Where
// the browser refuses storage (disabled, private mode), the store lives in the page's memory
// for this run and says so once; a refused write (quota) logs an error and keeps the old value.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/store/SettingsStore.h"

namespace {

constexpr const char* kStorageName = "localStorage";
constexpr char kIntTag = 'i';
constexpr char kStringTag = 's';
constexpr std::size_t kTagLength = 2;  // "i:" / "s:"

// 1: the page's storage works; 0: it is refused and a memory map stands in for it.
EM_JS(int, teavora_store_open, (), {
    Module.teavoraStorePrefix = 'teavora.';
    try {
        var probe = Module.teavoraStorePrefix + '__probe';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        Module.teavoraStore = window.localStorage;
        return 1;
    } catch (e) {
        var memory = {};
        Module.teavoraStore = {getItem : function(k){return k in memory ? memory[k] : null;
    }
    , setItem : function(k, v) {
        memory[k] = String(v);
    }
    , removeItem : function(k) {
        delete memory[k];
    }
    , key : function(i) {
        return Object.keys(memory)[i];
    }
    , get length() {
        return Object.keys(memory).length;
    }
        };
        return 0;
}
});

// The stored text (malloc'd, the caller frees it), or null when the key is absent.
EM_JS(char*, teavora_store_get, (const char* key), {
    var value = Module.teavoraStore.getItem(Module.teavoraStorePrefix + UTF8ToString(key));
    if (value == null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// 1 when written.
EM_JS(int, teavora_store_set, (const char* key, const char* value), {
    try {
        Module.teavoraStore.setItem(Module.teavoraStorePrefix + UTF8ToString(key),
                                    UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Moves the stored text of `key` to `newKey`, exactly as stored: 1 moved, 0 absent, -1 refused.
EM_JS(int, teavora_store_rename, (const char* key, const char* newKey), {
    var store = Module.teavoraStore;
    var from = Module.teavoraStorePrefix + UTF8ToString(key);
    var value = store.getItem(from);
    if (value == null) return 0;
    try {
        store.setItem(Module.teavoraStorePrefix + UTF8ToString(newKey), value);
    } catch (e) {
        return -1;
    }
    store.removeItem(from);
    return 1;
});

EM_JS(void, teavora_store_delete, (const char* key),
      { Module.teavoraStore.removeItem(Module.teavoraStorePrefix + UTF8ToString(key)); });

// Every key of the game (prefix removed), sorted, joined by NUL and ended by a second NUL
// (malloc'd, the caller frees it).
EM_JS(char*, teavora_store_keys, (), {
    var keys = [];
    var store = Module.teavoraStore;
    var prefix = Module.teavoraStorePrefix;
    for (var i = 0; i < store.length; ++i) {
        var k = store.key(i);
        if (k != null && k.indexOf(prefix) == 0) keys.push(k.substring(prefix.length));
    }
    keys.sort();
    var size = 1;
    for (var j = 0; j < keys.length; ++j) size += lengthBytesUTF8(keys[j]) + 1;
    var out = _malloc(size);
    var at = out;
    for (var j = 0; j < keys.length; ++j) {
        stringToUTF8(keys[j], at, lengthBytesUTF8(keys[j]) + 1);
        at += lengthBytesUTF8(keys[j]) + 1;
    }
    HEAPU8[at] = 0;
    return out;
});

std::optional<std::string> Stored(std::string_view key) {
    const std::string k(key);
    char* text = teavora_store_get(k.c_str());
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

// A stored text as one of the two value kinds, or nothing for a text the game never writes.
std::optional<teavora::platform::SettingsStore::Value> Decode(const std::string& text) {
    if (text.size() < kTagLength || text[1] != ':') return std::nullopt;
    const std::string body = text.substr(kTagLength);
    if (text[0] == kStringTag) return teavora::platform::SettingsStore::Value{body};
    if (text[0] != kIntTag || body.empty()) return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(body.c_str(), &end, 10);
    if (*end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return teavora::platform::SettingsStore::Value{int(v)};
}

}  // namespace

namespace teavora::platform {

void SettingsStore::DbClose::operator()(sqlite3*) const {}
void SettingsStore::StmtFinalize::operator()(sqlite3_stmt*) const {}

SettingsStore::SettingsStore(engine::Logger& log, std::filesystem::path file)
    : log_(&log), file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path&,
                                                   engine::Logger& log, Durability) {
    const bool persistent = teavora_store_open() == 1;
    if (!persistent) {
        log.Error(std::string("Settings store: the browser refuses ") + kStorageName +
                  "; settings are kept in memory for this run");
    }
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(log, persistent ? std::filesystem::path(kStorageName) : ""));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Get(key).has_value();
}

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) const {
    const auto text = Stored(key);
    return text ? Decode(*text) : std::nullopt;
}

void SettingsStore::Write(std::string_view key, const Value& value) {
    const std::string k(key);
    const std::string text = std::holds_alternative<int>(value)
                                 ? std::string{kIntTag, ':'} + std::to_string(std::get<int>(value))
                                 : std::string{kStringTag, ':'} + std::get<std::string>(value);
    if (teavora_store_set(k.c_str(), text.c_str()) != 1) {
        log_->Error("Settings store: writing \"" + k +
                    "\" failed (the browser's storage is full "
                    "or refused); the stored value is unchanged");
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    const std::string k(key);
    teavora_store_delete(k.c_str());
}

void SettingsStore::RenameKey(std::string_view key, std::string_view newKey) {
    const std::string from(key), to(newKey);
    if (from == to) return;
    if (teavora_store_rename(from.c_str(), to.c_str()) < 0) {
        log_->Error("Settings store: renaming \"" + from +
                    "\" failed (the browser's storage is full or refused); the stored value is "
                    "unchanged");
    }
}

void SettingsStore::DeleteAll() {
    for (const Entry& entry : All()) DeleteKey(entry.key);
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> entries;
    char* keys = teavora_store_keys();
    for (const char* k = keys; k && *k; k += std::strlen(k) + 1) {
        if (auto value = Get(k)) entries.push_back(Entry{k, std::move(*value)});
    }
    std::free(keys);
    return entries;
}

}  // namespace teavora::platform
