// Draws the card faces, back, hand-spot markers and icons of the game and
// writes them as PNG files, and the icon also as an SVG file. The files in
// assets/ are this program's output; rerunning it reproduces them.

#include "art/art_set.h"
#include "art/serif_text.h"
#include "tools/cardart/svg_icon.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Needs no display: only off-screen images are drawn.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the card artwork of the game into a folder.");
    parser.addHelpOption();
    parser.addPositionalArgument("folder", "Where to write the PNG files.");
    const QCommandLineOption previewOption(
        "preview", "Also write a sheet showing all the pictures to <file>.", "file");
    parser.addOption(previewOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fputs("Give exactly one output folder.\n", stderr);
        return 2;
    }

    const std::optional<QFont> serif = tessary::cardart::LoadSerifFont();
    if (!serif) {
        std::fputs("IPAMincho not found; install fonts-ipafont-mincho.\n", stderr);
        return 1;
    }

    const QDir folder(parser.positionalArguments().front());
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    const auto art = tessary::cardart::DrawAllArt(*serif);
    for (const auto& picture : art) {
        const QString path = folder.filePath(picture.fileName);
        if (!QFileInfo(path).dir().mkpath(".") || !picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The icon once more as vectors, for desktops that scale it themselves.
    const QString svgPath = folder.filePath(QStringLiteral("icons/tessary.svg"));
    QSaveFile svg(svgPath);
    const QByteArray svgText = tessary::cardart::DrawProgramIconSvg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(svgText) != svgText.size() || !svg.commit()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    if (parser.isSet(previewOption)) {
        const QString path = parser.value(previewOption);
        if (!tessary::cardart::ComposePreview(art).save(path, "PNG")) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
