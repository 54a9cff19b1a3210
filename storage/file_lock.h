#pragma once

#include <QString>

namespace tessary {

// An exclusive lock for the short time of one read and write of a stored
// file, shared by every process that uses the same lock file, also on
// other machines where the file system passes locks on (NFS).
//
// The lock file exists only while it is held: the holder removes it before
// letting go, and a process that got the lock on a file that is no longer
// at the path (removed by the holder before it) tries again on the new
// one. It is only ever a regular file of this user's own, opened without
// following a link; one left behind by a holder that died is simply taken.
class ExclusiveFileLock {
  public:
    ExclusiveFileLock() = default;
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Takes the lock at path, waiting up to timeoutMs while another process
    // holds it. True once held, and also where the file system keeps no
    // locks at all (the caller then goes on as it would without). False
    // when no lock file can be had there (a link, a folder or another
    // user's file in its place, a folder that takes no new file) or the
    // holder kept it past the time; problem (when given) says why.
    bool Acquire(const QString& path, int timeoutMs, QString* problem = nullptr);

    // Removes the lock file and lets go; nothing when not held.
    void Release();

  private:
    QString path_;
    int fd_ = -1;
};

}  // namespace tessary
