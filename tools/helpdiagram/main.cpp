// Draws the labelled diagram of the table for the help file, from the game's
// own painting and artwork:
//   tessary_helpdiagram --png <picture.png>    writes the picture
//   tessary_helpdiagram --embed <tvk.hlp>      puts it into the help file
// Run --embed after the card artwork or the table's painting changed; a test
// checks that the help file holds the current picture.

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstdio>

#include "table/diagram/table_diagram.h"

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write shows here and is not committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Needs no display: the table is painted off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the labelled table diagram of the help file.");
    parser.addHelpOption();
    const QCommandLineOption pngOption("png", "Write the diagram as a PNG file.", "file");
    const QCommandLineOption embedOption("embed", "Put the diagram into the help file.", "file");
    parser.addOption(pngOption);
    parser.addOption(embedOption);
    parser.process(app);
    if (!parser.isSet(pngOption) && !parser.isSet(embedOption)) {
        std::fputs("Give --png <file> or --embed <help file>.\n", stderr);
        return 2;
    }

    const auto diagram = tessary::helpdiagram::DrawTableDiagram(tessary::helpdiagram::PlayScene());
    const QByteArray png = tessary::helpdiagram::EncodePng(diagram.Picture);

    if (parser.isSet(pngOption)) {
        const QString path = parser.value(pngOption);
        if (!WriteWhole(path, png)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (parser.isSet(embedOption)) {
        const QString path = parser.value(embedOption);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
            return 1;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(file.readAll());
        if (utf8.hasError()) {
            std::fprintf(stderr, "%s is not UTF-8\n", qPrintable(path));
            return 1;
        }
        const QString embedded = tessary::helpdiagram::EmbedDiagram(text, png);
        if (embedded.isEmpty()) {
            std::fprintf(stderr, "%s has no <img id=\"table-diagram\" src=\"...\">\n",
                         qPrintable(path));
            return 1;
        }
        if (!WriteWhole(path, embedded.toUtf8())) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
