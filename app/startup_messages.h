#pragma once

#include <QtGlobal>

namespace tessary {

// Holds back the messages Qt prints while the program starts (creating the
// application object may warn, e.g. about a missing runtime folder), so that
// a second copy can end without a word. Release() prints what was held, for
// the copy that goes on; destroying the hold without Release() drops it.
// A fatal message ends the program before it could release the hold: it is
// printed at once, after everything held so far, and the program ends with
// status 1 (not an abort: no display, say, is no crash). One hold at a time.
class StartupMessageHold {
  public:
    StartupMessageHold();
    ~StartupMessageHold();
    StartupMessageHold(const StartupMessageHold&) = delete;
    StartupMessageHold& operator=(const StartupMessageHold&) = delete;

    void Release();

  private:
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
};

}  // namespace tessary
