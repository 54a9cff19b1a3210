#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace tessary {

// Tells whether this is the only running copy of the program for the user.
// A Windows build can implement it with a named mutex.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when this copy may run: it holds the claim now, or no claim could
    // be made at all. False only when another running copy holds it. The
    // claim lasts as long as the object.
    virtual bool TryAcquire() = 0;
};

// The claim as an exclusive lock (flock) on a lock file, with other lock
// files to fall back on. The system releases the lock when its holder ends,
// however it ends, so a copy that died never blocks the next one, and what
// the file holds does not matter. A lock file is only ever opened as a
// regular file of this user's own (never through a link, never blocking);
// a path where none can be had sends the claim on to the next one, and when
// none can be had at all the copy runs all the same.
class LockFileSingleInstance final : public SingleInstance {
  public:
    explicit LockFileSingleInstance(const QString& lockFilePath);
    explicit LockFileSingleInstance(QStringList lockFilePaths);
    ~LockFileSingleInstance() override;
    LockFileSingleInstance(const LockFileSingleInstance&) = delete;
    LockFileSingleInstance& operator=(const LockFileSingleInstance&) = delete;

    bool TryAcquire() override;

    // The lock file this copy holds, or the one another running copy was
    // found holding; empty before TryAcquire or when none could be had.
    QString LockPath() const { return lockPath_; }

  private:
    QStringList paths_;
    QString lockPath_;
    int fd_ = -1;
};

// The lock files for the program named programName, best first: one in
// the player's data folder (made when missing), named after this machine,
// so that every start of the game by the player on this machine looks
// there, whatever else its environment says, and two machines that share a
// home folder each run a copy; then one in each of the user's private
// runtime folders (runtime_folder.h) where a socket named after the program
// fits beside it, for when the data folder cannot keep a lock.
QStringList SingleInstanceLockPaths(const QString& programName, const QString& dataFolder);

// "<programName>-<host>.lock", with the host name cut to its first
// kMaxHostNameInLock characters and every character other than a letter,
// a digit, '-', '.' or '_' written as '_' (an unknown host name is "_").
QString SingleInstanceLockName(const QString& programName, const QString& hostName);
inline constexpr int kMaxHostNameInLock = 32;

// The claim for programName on this system, with the player's data
// folder (app_paths.h).
std::unique_ptr<LockFileSingleInstance> MakeSingleInstance(const QString& programName);

}  // namespace tessary
