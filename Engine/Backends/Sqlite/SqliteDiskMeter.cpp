/*
 * Puts a layer between SQLite and the system's default file layer that counts bytes and syncs, and
 * can act as a full or read-only disk. The constructor registers a table of callbacks under a
 * unique name; a connection opened with that name gets its files through Open, which pairs a small
 * wrapper with the real file. Calls on the wrapper are mostly passed on, while Write, Truncate,
 * Sync and Delete also update or obey the state in Impl. The files share that state through a
 * plain pointer, so the meter must outlive the connections that use it.
 */
#include "Engine/Backends/Sqlite/SqliteDiskMeter.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

namespace eng {

struct SqliteDiskMeter::Impl {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::string name;
    int syncs = 0;
    // Limit on the summed sizes in bytes; a negative value means no limit, while 0 refuses growth.
    long long room = -1;
    bool readOnly = false;
    std::unordered_map<std::string, sqlite3_int64> sizes;  // by file name, also after closing

    long long InUse() const {
        long long sum = 0;
        for (const auto& [file, size] : sizes)
            sum += size;
        return sum;
    }
};

namespace {

using MeterImpl = SqliteDiskMeter::Impl;

// The wrapper file: the layer's own header, followed in the same block by the real file.
struct MeteredFile {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Self casts it
    // back to the whole wrapper.
    sqlite3_file base;
    MeterImpl* meter;
    const char* name;  // owned by SQLite for the file's life
    sqlite3_file* real;
};

MeteredFile& Self(sqlite3_file* f) {
    return *reinterpret_cast<MeteredFile*>(f);
}

// Keyed by name, so two handles on the same file share one count. A name not seen before gets an
// entry of 0.
sqlite3_int64& SizeOf(MeteredFile& f) {
    return f.meter->sizes[f.name ? f.name : ""];
}

// The size entry stays, since a closed file still takes up room on the disk.
int Close(sqlite3_file* f) {
    MeteredFile& self = Self(f);
    const int rc = self.real->pMethods ? self.real->pMethods->xClose(self.real) : SQLITE_OK;
    return rc;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Self(f).real->pMethods->xRead(Self(f).real, buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    MeteredFile& self = Self(f);
    if (self.meter->readOnly) return SQLITE_READONLY;
    // The reference stays valid through InUse and the real write, because neither adds or removes
    // entries in the map.
    sqlite3_int64& size = SizeOf(self);
    const sqlite3_int64 end = offset + amount;
    // Only bytes past the recorded end count, so overwriting pages works even on a full disk. With
    // a size of 4096, 8192 in use and room for 10000, writing 4096 bytes at offset 4096 grows the
    // file by 4096; 12288 exceeds the room and the write is refused before it reaches the real
    // file.
    const sqlite3_int64 growth = end > size ? end - size : 0;
    if (growth > 0 && self.meter->room >= 0 && self.meter->InUse() + growth > self.meter->room)
        return SQLITE_FULL;
    const int rc = self.real->pMethods->xWrite(self.real, buffer, amount, offset);
    if (rc == SQLITE_OK && end > size) size = end;
    return rc;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    MeteredFile& self = Self(f);
    if (self.meter->readOnly) return SQLITE_READONLY;
    const int rc = self.real->pMethods->xTruncate(self.real, size);
    if (rc == SQLITE_OK) SizeOf(self) = size;
    return rc;
}

int Sync(sqlite3_file* f, int flags) {
    // Counted before the real call, so a sync that fails is included.
    ++Self(f).meter->syncs;
    return Self(f).real->pMethods->xSync(Self(f).real, flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Self(f).real->pMethods->xFileSize(Self(f).real, size);
}
int Lock(sqlite3_file* f, int level) {
    return Self(f).real->pMethods->xLock(Self(f).real, level);
}
int Unlock(sqlite3_file* f, int level) {
    return Self(f).real->pMethods->xUnlock(Self(f).real, level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Self(f).real->pMethods->xCheckReservedLock(Self(f).real, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Self(f).real->pMethods->xFileControl(Self(f).real, op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Self(f).real->pMethods->xSectorSize(Self(f).real);
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Self(f).real->pMethods->xDeviceCharacteristics(Self(f).real);
}
// Shared memory goes straight to the real layer, so what is written through the mapping is not
// added to the sizes.
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    return Self(f).real->pMethods->xShmMap(Self(f).real, page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Self(f).real->pMethods->xShmLock(Self(f).real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Self(f).real->pMethods->xShmBarrier(Self(f).real);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Self(f).real->pMethods->xShmUnmap(Self(f).real, deleteFlag);
}
// No memory-mapped reads: every page goes through Read, which keeps the layer simple.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Self(f).real->pMethods->xUnfetch(Self(f).real, offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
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
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* meter = static_cast<MeterImpl*>(vfs->pAppData);
    MeteredFile& self = Self(file);
    self.meter = meter;
    self.name = name;
    // The real file lives directly behind the wrapper, in the space the constructor reserves
    // through szOsFile.
    self.real = reinterpret_cast<sqlite3_file*>(&self + 1);
    // SQLite calls xClose only when pMethods is set, so it stays null until the real open has
    // succeeded.
    self.base.pMethods = nullptr;
    // A read-only disk opens what exists for reading, as the system's own layer falls back to.
    if (meter->readOnly && (flags & SQLITE_OPEN_READWRITE) != 0)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = meter->real->xOpen(meter->real, name, self.real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    sqlite3_int64 size = 0;
    // A file that already has content counts from its present size, not from zero.
    if (self.real->pMethods && self.real->pMethods->xFileSize(self.real, &size) == SQLITE_OK)
        SizeOf(self) = size;
    self.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* meter = static_cast<MeterImpl*>(vfs->pAppData);
    if (meter->readOnly) return SQLITE_IOERR_DELETE;
    const int rc = meter->real->xDelete(meter->real, name, syncDir);
    // Deleting a file gives its bytes back to the room.
    if (rc == SQLITE_OK) meter->sizes.erase(name);
    return rc;
}

sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<MeterImpl*>(vfs->pAppData)->real;
}

}  // namespace

SqliteDiskMeter::SqliteDiskMeter() : _impl(std::make_unique<Impl>()) {
    sqlite3_initialize();
    Impl& m = *_impl;
    m.real = sqlite3_vfs_find(nullptr);
    // The object's address keeps the names of meters that live at the same time apart.
    m.name = "wc-meter-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    m.vfs = *m.real;
    // Version 1 keeps SQLite from using the later callbacks copied from the real layer, which
    // would receive this struct instead of their own.
    m.vfs.iVersion = 1;
    m.vfs.szOsFile = static_cast<int>(sizeof(MeteredFile)) + m.real->szOsFile;
    // SQLite keeps this pointer, so the string lives in Impl beside the table.
    m.vfs.zName = m.name.c_str();
    m.vfs.pAppData = &m;
    m.vfs.pNext = nullptr;
    m.vfs.xOpen = Open;
    m.vfs.xDelete = Delete;
    // The forwarders hand over the real layer's own struct, because its callbacks may read their
    // own pAppData from it.
    m.vfs.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) {
        return Real(v)->xAccess(Real(v), n, f, out);
    };
    m.vfs.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
        return Real(v)->xFullPathname(Real(v), n, size, out);
    };
    m.vfs.xDlOpen = [](sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); };
    m.vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
    m.vfs.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) { return Real(v)->xDlSym(Real(v), h, s); };
    m.vfs.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
    m.vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
        return Real(v)->xRandomness(Real(v), n, out);
    };
    m.vfs.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
    m.vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
    m.vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
        return Real(v)->xGetLastError(Real(v), n, out);
    };
    // The 0 leaves the default layer as it is; only connections that ask for this name are
    // metered.
    sqlite3_vfs_register(&m.vfs, 0);
}

SqliteDiskMeter::~SqliteDiskMeter() {
    sqlite3_vfs_unregister(&_impl->vfs);
}

const std::string& SqliteDiskMeter::name() const {
    return _impl->name;
}
int SqliteDiskMeter::syncCount() const {
    return _impl->syncs;
}
long long SqliteDiskMeter::bytesInUse() const {
    return _impl->InUse();
}
// Applies from the next write on. Room below the bytes in use removes nothing, but blocks further
// growth.
void SqliteDiskMeter::SetRoom(long long bytes) {
    _impl->room = bytes;
}
// Files already open are affected too, since Write and Truncate check the flag on each call.
void SqliteDiskMeter::SetReadOnly(bool readOnly) {
    _impl->readOnly = readOnly;
}

}  // namespace eng
