// The help viewer against help files made to be slow: the wall time of
// reading each (LoadHelpFile) and of showing its contents page in a window
// laid out and painted once, offscreen, and the peak memory the whole run
// reached. Prints key=value lines.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_window.h"
#include "bench/proc_status.h"

namespace {

QByteArray Contents(const QByteArray& content) {
    return "<section id=\"contents\"><h1>Contents</h1>" + content + "</section>";
}

// Repeats piece until the file is as large as the viewer reads.
QByteArray AtTheLimit(const QByteArray& head, const QByteArray& piece, const QByteArray& tail) {
    const qsizetype room = tessary::kMaxHelpFileBytes - head.size() - tail.size();
    return head + piece.repeated(room / piece.size()) + tail;
}

double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;

    const QByteArray paragraph = "<p>ゲームの説明 text words here and more words to read.</p>\n";
    const std::pair<const char*, QByteArray> files[] = {
        {"paragraphs_2mb",
         AtTheLimit("<section id=\"contents\"><h1>Big</h1>", paragraph, "</section>")},
        {"topics_2mb",
         AtTheLimit(Contents("<p>x</p>"),
                    "<section id=\"t\"><h2>Topic</h2>" + paragraph.repeated(8) + "</section>\n",
                    "")},
        {"table_rows_2mb", AtTheLimit("<section id=\"contents\"><table>",
                                      "<tr><td>30</td><td>15</td></tr>\n", "</table></section>")},
        {"headings_never_ended", Contents(QByteArray("<h1>").repeated(200000))},
        {"nested_tables", Contents(QByteArray("<table><tr><td>").repeated(2000))},
        {"sections_never_ended", QByteArray("<section id=\"a\">").repeated(61440)},
    };
    for (const auto& [name, text] : files) {
        const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".hlp"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return 1;
        file.close();

        QElapsedTimer clock;
        clock.start();
        tessary::HelpDocument document;
        const tessary::HelpLoadResult loaded = tessary::LoadHelpFile(path, document);
        std::printf("help_%s_load_ms=%.1f\n", name, Ms(clock));
        if (loaded != tessary::HelpLoadResult::Loaded) {
            std::printf("help_%s_show_ms=none\n", name);
            continue;
        }
        clock.restart();
        {
            tessary::HelpWindow window(std::move(document));
            window.show();
            window.grab();
        }
        std::printf("help_%s_show_ms=%.1f\n", name, Ms(clock));
    }
    std::printf("help_peak_kib=%lld\n", static_cast<long long>(tessary::bench::PeakResidentKib()));
    return 0;
}
