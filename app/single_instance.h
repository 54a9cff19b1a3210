#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace tessary {

// Tells whether this is the only running copy of the program for the user.
// A Windows build can implement it with a named mutex.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when this copy may run: it holds the claim now, or no claim could
    // be made at all. False only when another copy that really runs holds
    // it. The claim lasts as long as the object.
    virtual bool TryAcquire() = 0;
};

// The claim as a lock file, with other lock files to fall back on. A lock
// left behind by a copy that died is taken over at once: the owner's
// process id is checked, not the file's age. A lock file that cannot be
// made (a read-only or missing folder, a file in the way that names no
// running copy) sends the claim on to the next path; when none can be made,
// the copy runs all the same.
class LockFileSingleInstance final : public SingleInstance {
  public:
    explicit LockFileSingleInstance(const QString& lockFilePath);
    explicit LockFileSingleInstance(const QStringList& lockFilePaths);
    bool TryAcquire() override;

  private:
    enum class Claim { Taken, HeldByRunningCopy, Unusable };
    static Claim TryClaim(QLockFile& lock);

    std::vector<std::unique_ptr<QLockFile>> locks_;
    bool held_ = false;
};

// The lock file used for the program named programName: in the per-user
// runtime folder, or in the temporary folder under a name that carries the
// user id when there is no runtime folder. Prints nothing.
QString SingleInstanceLockPath(const QString& programName);

// The lock file in the temporary folder, for when the runtime folder
// cannot take one.
QString FallbackLockPath(const QString& programName);

// The claim for programName on this system. Needs the application object
// (the lock records the executable's name to spot a reused process id).
std::unique_ptr<SingleInstance> MakeSingleInstance(const QString& programName);

}  // namespace tessary
