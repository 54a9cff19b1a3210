#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace tessary {

// Tells whether this is the only running copy of the program for the user.
// A Windows build can implement it with a named mutex.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when this copy now holds the claim and may run; false when
    // another live copy holds it. The claim lasts as long as the object.
    virtual bool TryAcquire() = 0;
};

// The claim as a lock file. A lock left behind by a copy that died is
// taken over at once: the owner's process id is checked, not the file's age.
class LockFileSingleInstance final : public SingleInstance {
  public:
    explicit LockFileSingleInstance(const QString& lockFilePath);
    bool TryAcquire() override;

  private:
    QLockFile lock_;
};

// The lock file used for the program named programName: in the per-user
// runtime folder, or in the temporary folder under a name that carries the
// user id when there is no runtime folder. Prints nothing.
QString SingleInstanceLockPath(const QString& programName);

// The claim for programName on this system. Needs the application object
// (the lock records the executable's name to spot a reused process id).
std::unique_ptr<SingleInstance> MakeSingleInstance(const QString& programName);

}  // namespace tessary
