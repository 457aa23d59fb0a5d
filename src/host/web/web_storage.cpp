/*
 * Loads and saves one named record in the browser's IndexedDB for WebStorage. The two JavaScript
 * functions do the asynchronous work, and load and save turn their integer answers into a
 * StoredFile or a bool. load hands the JavaScript side a buffer already sized to maxBytes to fill,
 * then shrinks it to the count the JavaScript side returns.
 */
#include "host/web/web_storage.h"

#include <emscripten.h>

// One database "zavik" with one store "files" (opened by web_pre.js): a
// record per file name. Both calls wait (Asyncify) for IndexedDB's answer; any failure, including
// a browser without IndexedDB, answers -2 (load) or 0 (save).
EM_ASYNC_JS(int, zavik_storage_load, (const char* name, unsigned char* out, int maxBytes), {
    const key = UTF8ToString(name);
    try {
        const db = await Module.zavikOpenDatabase();
        const value = await new Promise((resolve, reject) => {
            const request = db.transaction('files', 'readonly').objectStore('files').get(key);
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        db.close();
        // A missing record answers -1, so load can tell it apart from a failure (-2) and report it
        // as missing.
        if (value === undefined) return -1;
        const bytes = new Uint8Array(value);
        // A record longer than maxBytes is cut. With 300 stored bytes and maxBytes 200, 200 bytes
        // are copied and 200 is returned.
        const n = Math.min(bytes.length, maxBytes);
        HEAPU8.set(bytes.subarray(0, n), out);
        return n;
    } catch (e) {
        console.warn('highscore storage: ' + e);
        return -2;
    }
});

EM_ASYNC_JS(int, zavik_storage_save, (const char* name, const unsigned char* bytes, int size), {
    const key = UTF8ToString(name);
    const copy = HEAPU8.slice(bytes, bytes + size);  // the heap may move while we wait
    try {
        const db = await Module.zavikOpenDatabase();
        await new Promise((resolve, reject) => {
            const transaction = db.transaction('files', 'readwrite', {durability : 'strict'});
            transaction.objectStore('files').put(copy.buffer, key);
            transaction.oncomplete = resolve;
            transaction.onerror = () => reject(transaction.error);
            transaction.onabort = () => reject(transaction.error || new Error('aborted'));
        });
        db.close();
        return 1;
    } catch (e) {
        console.warn('highscore storage: ' + e);
        return 0;
    }
});

namespace zavik {

StoredFile WebStorage::load(std::size_t maxBytes) {
    StoredFile file;
    // The JavaScript side writes straight into this buffer at `out`, so it must already hold
    // maxBytes bytes before the call.
    file.bytes.resize(maxBytes);
    const int n = zavik_storage_load(name_.c_str(), file.bytes.data(), static_cast<int>(maxBytes));
    if (n < 0) {
        file.bytes.clear();
        file.state = n == -1 ? StoredFile::State::missing : StoredFile::State::failed;
        return file;
    }
    // The buffer shrinks to the bytes actually copied. A 40-byte record leaves 40 bytes, and an
    // empty record leaves an empty file in the read state.
    file.bytes.resize(static_cast<std::size_t>(n));
    file.state = StoredFile::State::read;
    return file;
}

bool WebStorage::save(std::span<const std::uint8_t> bytes) {
    // Only the answer 1 counts as saved. Any failure in the JavaScript side answers 0.
    return zavik_storage_save(name_.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace zavik
