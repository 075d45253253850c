#include "fuzz/common/SqliteLocalVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace fuzz {
namespace {

constexpr const char* kName = "stickcrowns-fuzz-local";

// The write-ahead log's index, which the "-shm" file would hold. With one
// connection at a time each connection has its own; fresh regions are zero,
// as a new file's are, so a connection rebuilds the index from the log.
struct LocalFile {
  sqlite3_file base;
  std::vector<std::unique_ptr<char[]>> walIndex;
  int lockLevel = SQLITE_LOCK_NONE;
};

sqlite3_vfs* g_unix = nullptr;
sqlite3_vfs g_layer{};
sqlite3_io_methods g_methods{};

constexpr std::size_t RealFileOffset() {
  constexpr std::size_t align = alignof(std::max_align_t);
  return (sizeof(LocalFile) + align - 1) / align * align;
}

LocalFile& Local(sqlite3_file* file) { return *reinterpret_cast<LocalFile*>(file); }

sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + RealFileOffset());
}

int Close(sqlite3_file* file) {
  std::destroy_at(&Local(file));
  sqlite3_file* real = Real(file);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) { return Real(file)->pMethods->xTruncate(Real(file), size); }

// The scratch folder lives in memory: there is no disk to reach.
int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }

// One connection at a time: every lock is granted, and only its level is kept.
int Lock(sqlite3_file* file, int level) {
  if (level > Local(file).lockLevel) Local(file).lockLevel = level;
  return SQLITE_OK;
}

int Unlock(sqlite3_file* file, int level) {
  if (level < Local(file).lockLevel) Local(file).lockLevel = level;
  return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* held) {
  *held = 0;  // no other connection exists to hold one
  return SQLITE_OK;
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }

int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }

int ShmMap(sqlite3_file* file, int region, int regionBytes, int extend, void volatile** mapped) {
  *mapped = nullptr;
  auto& regions = Local(file).walIndex;
  if (region < 0 || regionBytes <= 0) return SQLITE_IOERR_SHMMAP;
  const auto wanted = static_cast<std::size_t>(region);
  if (wanted >= regions.size()) {
    if (!extend) return SQLITE_OK;
    while (regions.size() <= wanted) {
      regions.push_back(std::make_unique<char[]>(static_cast<std::size_t>(regionBytes)));
    }
  }
  *mapped = regions[wanted].get();
  return SQLITE_OK;
}

int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }

void ShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }

int ShmUnmap(sqlite3_file* file, int) {
  Local(file).walIndex.clear();
  return SQLITE_OK;
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
  const sqlite3_io_methods* real = Real(file)->pMethods;
  if (real->iVersion < 3) {
    *page = nullptr;
    return SQLITE_OK;
  }
  return real->xFetch(Real(file), offset, amount, page);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  const sqlite3_io_methods* real = Real(file)->pMethods;
  return real->iVersion < 3 ? SQLITE_OK : real->xUnfetch(Real(file), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  Real(file)->pMethods = nullptr;
  const int rc = g_unix->xOpen(g_unix, name, Real(file), flags, outFlags);
  // SQLite closes a file whose methods are set, even after a failed open.
  if (!Real(file)->pMethods) {
    file->pMethods = nullptr;
    return rc;
  }
  LocalFile* local = new (file) LocalFile{};
  local->base.pMethods = &g_methods;
  return rc;
}

// No directory sync, for the reason files are not synced.
int Delete(sqlite3_vfs*, const char* name, int) { return g_unix->xDelete(g_unix, name, 0); }

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  return g_unix->xAccess(g_unix, name, flags, result);
}

// Scratch paths are absolute and made by the harness, without links: there is
// no need to look at every folder on the way, twice per connection.
int FullPathname(sqlite3_vfs*, const char* name, int bytes, char* out) {
  if (name[0] != '/') return g_unix->xFullPathname(g_unix, name, bytes, out);
  const std::size_t length = std::strlen(name);
  if (bytes <= 0 || length >= static_cast<std::size_t>(bytes)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

void FillMethods() {
  g_methods.iVersion = 3;
  g_methods.xClose = Close;
  g_methods.xRead = Read;
  g_methods.xWrite = Write;
  g_methods.xTruncate = Truncate;
  g_methods.xSync = Sync;
  g_methods.xFileSize = FileSize;
  g_methods.xLock = Lock;
  g_methods.xUnlock = Unlock;
  g_methods.xCheckReservedLock = CheckReservedLock;
  g_methods.xFileControl = FileControl;
  g_methods.xSectorSize = SectorSize;
  g_methods.xDeviceCharacteristics = DeviceCharacteristics;
  g_methods.xShmMap = ShmMap;
  g_methods.xShmLock = ShmLock;
  g_methods.xShmBarrier = ShmBarrier;
  g_methods.xShmUnmap = ShmUnmap;
  g_methods.xFetch = Fetch;
  g_methods.xUnfetch = Unfetch;
}

// The rest of "unix" (time, randomness, sleep, libraries) ignores the layer
// it is called through, so it is taken over as it stands.
void FillLayer() {
  g_layer = *g_unix;
  g_layer.pNext = nullptr;
  g_layer.zName = kName;
  g_layer.szOsFile = static_cast<int>(RealFileOffset()) + g_unix->szOsFile;
  g_layer.xOpen = Open;
  g_layer.xDelete = Delete;
  g_layer.xAccess = Access;
  g_layer.xFullPathname = FullPathname;
}

}  // namespace

bool SqliteLocalVfs::Install() {
  g_unix = sqlite3_vfs_find("unix");
  if (!g_unix) {
    std::fprintf(stderr, "fuzz: SQLite has no \"unix\" file layer; its own default stays\n");
    return false;
  }
  FillMethods();
  FillLayer();
  const int rc = sqlite3_vfs_register(&g_layer, 1);
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "fuzz: SQLite refused the local file layer (%s); its own default stays\n", sqlite3_errstr(rc));
    return false;
  }
  return true;
}

}  // namespace fuzz
