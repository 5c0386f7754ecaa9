/*
 * Puts a thin layer over SQLite's default file layer so that each successful sync also asks the
 * page to save the data folder. SaveEveryCommit registers the layer as the default; from then on
 * Open wraps each file, and the calls on it are forwarded to the real one, with Sync alone adding
 * a step. Mounting is asynchronous in form: MountSaveFolder stores a callback and calls the page,
 * which answers through kickrally_save_folder_ready.
 */
#include "web/store_sync.hpp"

#include <emscripten.h>
#include <sqlite3.h>

namespace kickrally::web {
namespace {

void (*mounted)(bool) = nullptr;

extern "C" {
// In web/page_library.js.
void kickrally_mount_save_folder(const char* folder);
void kickrally_schedule_save();
// 0 asks for the saves that finished, 1 for those that failed.
int kickrally_saves_counted(int failed);
}

// SQLite's own file layer, with a save of the folder after each sync. Each file of ours holds
// the real layer's file right after it.
struct SavedFile {
    // Must stay first: SQLite handles the file as a sqlite3_file*, and Real casts that pointer
    // back to SavedFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<SavedFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    int code = Real(file)->pMethods->xSync(Real(file), flags);
    // A failed sync schedules no save, and SQLite gets the real layer's code either way.
    if (code == SQLITE_OK) {
        kickrally_schedule_save();
    }
    return code;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// The store uses no shared memory (SQLite is built for one connection in exclusive mode) and no
// memory mapping, so the file layer offers neither.
const sqlite3_io_methods kMethods = {1,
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
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* saved = reinterpret_cast<SavedFile*>(file);
    saved->real = reinterpret_cast<sqlite3_file*>(saved + 1);
    // The real layer gets its own vfs, not ours, whose pAppData has been replaced.
    int code = RealVfs(vfs)->xOpen(RealVfs(vfs), name, saved->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so ours is set
    // exactly when the real file has methods to forward to.
    saved->base.pMethods = saved->real->pMethods ? &kMethods : nullptr;
    return code;
}

}  // namespace

void MountSaveFolder(const char* folder, void (*then)(bool kept)) {
    // Stored before the page is called, so the callback is in place however soon the answer comes.
    mounted = then;
    kickrally_mount_save_folder(folder);
}

void SaveEveryCommit() {
    static sqlite3_vfs vfs;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // On a second call the default is already this layer; wrapping it again would make Open call
    // itself without end.
    if (!real || real == &vfs) {
        return;
    }
    vfs = *real;
    vfs.zName = "kickrally-saved";
    // SQLite allocates this many bytes per file: with 4-byte pointers, 8 for SavedFile, then the
    // real layer's share from byte 8 on.
    vfs.szOsFile = static_cast<int>(sizeof(SavedFile)) + real->szOsFile;
    vfs.pAppData = real;
    vfs.xOpen = Open;
    // SQLite keeps the pointer, hence the static; 1 makes it the default for connections that name
    // no vfs.
    sqlite3_vfs_register(&vfs, 1);
}

int SavesDone() {
    return kickrally_saves_counted(0);
}

int SavesFailed() {
    return kickrally_saves_counted(1);
}

}  // namespace kickrally::web

// Kept alive because no C++ here calls it, so the linker could drop it.
extern "C" EMSCRIPTEN_KEEPALIVE void kickrally_save_folder_ready(int kept) {
    if (kickrally::web::mounted) {
        kickrally::web::mounted(kept != 0);
    }
}
