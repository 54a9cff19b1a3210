#pragma once

#include "table/window/main_window_host.h"

namespace tessary::testing {

// A host that opens no dialog and makes no sound, with the options a caller
// sets, for a main window shown on its own (tests, benchmarks, showcases).
// A cleared game's score dialog closes at once, as a confirmed dialog would.
struct IdleHost : MainWindowHost {
    Settings Options{0, 2, 0};

    void Beep() override {}
    Settings CurrentSettings() const override { return Options; }
    ResultStamp Now() const override { return {}; }
    int32_t TenthScore() const override { return 0; }
    void OpenScoreDialog(const GameState&) override {}
    void OpenOptions(QWidget*) override {}
    void ShowHelp(QWidget*, HelpCommand) override {}
    void OpenAbout(QWidget*) override {}
    void CloseRequested() override {}
};

}  // namespace tessary::testing
