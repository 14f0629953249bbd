#pragma once
// Test support: an SQLite file layer that wraps the system one and injects the faults a player's
// machine can throw at a save — the process killed at a chosen disk write, a full disk, a file
// that can only be read, -wal and -shm files that cannot be opened — deterministically, in
// process, without root or ptrace. installFaultVfs() makes it the default, so every store the
// program opens goes through it; faultPlan() says what to inject and counts the writes.

#include <signal.h>
#include <sqlite3.h>

#include <cstring>
#include <string_view>

namespace pim::testing {

struct FaultPlan {
  /// Writes to any database, -wal or journal file so far.
  long writes = 0;
  /// > 0: the process kills itself (SIGKILL) just before this write reaches the file.
  long killAtWrite = 0;
  /// > 0: from this write on every write fails with `failCode` (SQLITE_FULL: the disk is full).
  long failWritesFrom = 0;
  int failCode = SQLITE_FULL;
  /// The disk is full for the shared-memory file too (it cannot be created or grown).
  bool failShm = false;
  /// Database files open read-only, as a file without write permission does.
  bool readOnlyFiles = false;
  /// -wal files and the -shm cannot be opened (another owner, mode 600).
  bool refuseCompanions = false;
};

inline FaultPlan& faultPlan() {
  static FaultPlan plan;
  return plan;
}

namespace detail {

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // lives right behind this struct
};

inline sqlite3_vfs*& realVfs() {
  static sqlite3_vfs* vfs = nullptr;
  return vfs;
}

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

inline int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
inline int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), p, n, o);
}
inline int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  FaultPlan& plan = faultPlan();
  ++plan.writes;
  if (plan.killAtWrite > 0 && plan.writes >= plan.killAtWrite) raise(SIGKILL);
  if (plan.failWritesFrom > 0 && plan.writes >= plan.failWritesFrom) return plan.failCode;
  return real(f)->pMethods->xWrite(real(f), p, n, o);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
inline int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
inline int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
inline int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
inline int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
inline int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
inline int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  const FaultPlan& plan = faultPlan();
  if (plan.refuseCompanions) return SQLITE_CANTOPEN;
  if (plan.failShm) return SQLITE_FULL;
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
inline int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return real(f)->pMethods->xFetch(real(f), o, n, p);
}
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

inline const sqlite3_io_methods* methods() {
  static const sqlite3_io_methods m = {3,
                                       xClose,
                                       xRead,
                                       xWrite,
                                       xTruncate,
                                       xSync,
                                       xFileSize,
                                       xLock,
                                       xUnlock,
                                       xCheckReservedLock,
                                       xFileControl,
                                       xSectorSize,
                                       xDeviceCharacteristics,
                                       xShmMap,
                                       xShmLock,
                                       xShmBarrier,
                                       xShmUnmap,
                                       xFetch,
                                       xUnfetch};
  return &m;
}

inline int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FaultFile*>(file);
  wrapper->base.pMethods = nullptr;
  wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  const FaultPlan& plan = faultPlan();
  if (plan.refuseCompanions && (flags & SQLITE_OPEN_WAL)) return SQLITE_CANTOPEN;
  if (plan.readOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
    // What the system layer does for a file without write permission: open it read-only.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  (void)vfs;
  const int rc = realVfs()->xOpen(realVfs(), name, wrapper->real, flags, outFlags);
  if (rc == SQLITE_OK || wrapper->real->pMethods) wrapper->base.pMethods = methods();
  return rc;
}

inline int xDelete(sqlite3_vfs*, const char* name, int sync) { return realVfs()->xDelete(realVfs(), name, sync); }
inline int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  const int rc = realVfs()->xAccess(realVfs(), name, flags, out);
  if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && faultPlan().readOnlyFiles) *out = 0;
  return rc;
}
inline int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs()->xFullPathname(realVfs(), name, n, out);
}
inline int xRandomness(sqlite3_vfs*, int n, char* out) { return realVfs()->xRandomness(realVfs(), n, out); }
inline int xSleep(sqlite3_vfs*, int micros) { return realVfs()->xSleep(realVfs(), micros); }
inline int xCurrentTime(sqlite3_vfs*, double* out) { return realVfs()->xCurrentTime(realVfs(), out); }
inline int xGetLastError(sqlite3_vfs*, int n, char* out) { return realVfs()->xGetLastError(realVfs(), n, out); }
inline int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs()->xCurrentTimeInt64(realVfs(), out); }

}  // namespace detail

/// Makes the fault layer the default file layer of this process (once).
inline void installFaultVfs() {
  static sqlite3_vfs vfs{};
  if (detail::realVfs() != nullptr) return;
  sqlite3_initialize();
  detail::realVfs() = sqlite3_vfs_find(nullptr);
  vfs.iVersion = 2;
  vfs.szOsFile = static_cast<int>(sizeof(detail::FaultFile)) + detail::realVfs()->szOsFile;
  vfs.mxPathname = detail::realVfs()->mxPathname;
  vfs.zName = "pim-fault";
  vfs.xOpen = detail::xOpen;
  vfs.xDelete = detail::xDelete;
  vfs.xAccess = detail::xAccess;
  vfs.xFullPathname = detail::xFullPathname;
  vfs.xDlOpen = nullptr;
  vfs.xDlError = nullptr;
  vfs.xDlSym = nullptr;
  vfs.xDlClose = nullptr;
  vfs.xRandomness = detail::xRandomness;
  vfs.xSleep = detail::xSleep;
  vfs.xCurrentTime = detail::xCurrentTime;
  vfs.xGetLastError = detail::xGetLastError;
  vfs.xCurrentTimeInt64 = detail::xCurrentTimeInt64;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace pim::testing
