/*
 * Puts a VFS in front of SQLite's default one that forwards each file operation and sets one flag
 * when a file is written, truncated or deleted. CountWrites has to run before a database is
 * opened, because a connection keeps the VFS it was opened with. After that Changed reads the
 * flag, Persist clears it and starts the copy, and Persisting asks the page whether that copy is
 * still under way.
 */
#include "web/PageStore.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace arcade::page_store {

namespace {

// SQLite's own files under our counting layer: a VFS over the default one, whose files carry
// the default VFS's file right behind our header.
sqlite3_vfs* base = nullptr;
// SQLite keeps the pointer it is given at registration, so this must outlive every connection and
// can't be a local of CountWrites.
sqlite3_vfs counting;
// One table serves all files opened through the counting VFS.
sqlite3_io_methods methods;
bool changed = false;

// SQLite allocates szOsFile bytes and sees only the header, so the header must come first for the
// cast in Real to hold. The alignment pads the struct to a multiple of 8, which keeps the file
// behind it aligned: with 4-byte pointers the header takes 4 bytes and the real file starts at
// byte 8.
struct alignas(8) File {
    sqlite3_file header;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real();
}

// Closes the inner file only; the memory of both belongs to SQLite.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
// The mark is set before forwarding, so a write that fails, perhaps after changing part of the
// file, counts too.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    changed = true;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    changed = true;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// SQLite calls the Shm methods only when iVersion is at least 2, and Fetch and Unfetch from 3 on;
// Open takes that number from the real file.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// The default VFS is passed its own pointer, not the counting one, and builds its file in the
// space behind the header.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_file* real = Real(file);
    int result = base->xOpen(base, name, real, flags, outFlags);
    // SQLite closes a file through its methods only when they are set.
    file->pMethods = real->pMethods ? &methods : nullptr;
    if (real->pMethods) methods.iVersion = real->pMethods->iVersion;
    return result;
}

// A deletion counts because the copied folder would otherwise still hold the file, such as a
// rollback journal removed at commit.
int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    changed = true;
    return base->xDelete(base, name, syncDirectory);
}

}  // namespace

EM_JS(void, arcade_persist_store, (const char* folder),
      { Module.arcadePage.persistStore(UTF8ToString(folder)); });

EM_JS(int, arcade_store_persisting, (), { return Module.arcadePage.storePersisting(); });

void CountWrites() {
    // A second call must stop here: the default VFS would by then be the counting one, and
    // forwarding to it would never end.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    // Copying keeps the default VFS's limits, its private data and the functions not replaced
    // below.
    counting = *base;
    counting.zName = "counting";
    // Room for our header and the default VFS's file in one allocation.
    counting.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    counting.xOpen = Open;
    counting.xDelete = Delete;
    methods = {1,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReservedLock,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               Fetch,
               Unfetch};
    // The 1 makes it the default, so databases opened without naming a VFS use it.
    sqlite3_vfs_register(&counting, 1);
}

bool Changed() {
    return changed;
}

void Persist() {
    // Cleared before the copy starts, so a write made after this point marks the store again.
    changed = false;
    arcade_persist_store(kFolder);
}

bool Persisting() {
    return arcade_store_persisting() != 0;
}

}  // namespace arcade::page_store
