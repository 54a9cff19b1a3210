// The help viewer's own file, whatever it holds: read, its geometry handed
// to a window as the viewer does, and written and read again unchanged.
#include <QApplication>
#include <QWidget>
#include <cstddef>
#include <cstdint>

#include "app/helpviewer/viewer_look.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessary;
    const QString path = fuzz::WriteInput(QStringLiteral("tvkhelp.ini"), data, size);
    const ViewerLook look = LoadViewerLook(path);
    QWidget window;
    window.restoreGeometry(look.Geometry);
    const QString copy = fuzz::FuzzFolder() + QStringLiteral("/copy/tvkhelp.ini");
    fuzz::Require(SaveViewerLook(copy, look), "the look cannot be saved");
    fuzz::Require(LoadViewerLook(copy) == look, "a saved look reads back differently");
    return 0;
}
