#pragma once

#include <QString>

class QObject;
class QWidget;

namespace tessary {

// A second start of the game brings the running copy's window back: the
// running copy listens on a private channel (local_channel.h) beside its
// single-copy lock, and a copy that finds the lock held asks it there to
// show its window, then ends.

// The running copy's socket, beside the lock file it holds.
QString RunningCopySocketPath(const QString& lockPath);

// Asks the copy holding the lock at lockPath to show its window; true once
// it confirmed. Prints nothing.
bool AskRunningCopyToShow(const QString& lockPath);

// Listens beside lockPath for as long as the returned object lives (owned
// by window), and shows window, restored from the task bar or the icon,
// raised and active, whenever a later copy asks. Null when it cannot listen:
// a later start then only ends, as before.
QObject* ListenForLaterCopies(const QString& lockPath, QWidget& window);

// Restores window from minimised, raises it and makes it active.
void BringToFront(QWidget& window);

}  // namespace tessary
