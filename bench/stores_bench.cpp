// The two stores against files far beyond what they write themselves: the
// peak memory and the time of loading a score file with a 50 MB line among
// its records, of refusing a 50 MB settings file, and of the ordinary load
// and save of each. Prints key=value lines.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/proc_status.h"
#include "scores/score_file.h"
#include "settings/reg_file_key_store.h"
#include "settings/settings_store.h"

namespace {

constexpr qsizetype kHugeBytes = 50 * 1000 * 1000;
const std::string kKey = "Software\\Quorvane Software\\TVK\\Settings";

// Appends `count` bytes of `fill` in small pieces, so that making the test
// files never raises the peak memory that is to be measured.
bool AppendFill(QFile& file, char fill, qsizetype count) {
    const QByteArray piece(64 * 1024, fill);
    while (count > 0) {
        const qsizetype n = std::min(count, piece.size());
        if (file.write(piece.constData(), n) != n) return false;
        count -= n;
    }
    return true;
}

// Runs work once and prints its wall time and how far it raised the
// process's peak resident memory.
template <typename Work>
void Measure(const char* name, Work work) {
    const int64_t peakBefore = tessary::bench::PeakResidentKib();
    QElapsedTimer clock;
    clock.start();
    const bool result = work();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const int64_t peakAfter = tessary::bench::PeakResidentKib();
    std::printf("%s_ms=%.2f\n%s_peak_growth_kib=%lld\n%s_result=%d\n", name, ms, name,
                static_cast<long long>(peakAfter - peakBefore), name, result ? 1 : 0);
}

}  // namespace

int main() {
    std::fflush(stdout);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString folder = dir.path() + u'/';
    const QString name = QStringLiteral("TVKSCR.DAT");

    // Ten records with 50 MB of one line between the fifth and the sixth.
    {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        for (int n = 1; n <= 10; ++n) {
            if (n == 6 && (!AppendFill(file, 'x', kHugeBytes) || file.write("\r\n") != 2)) return 1;
            const QByteArray record = QByteArray::number(n) + ",\"P" + QByteArray::number(n) +
                                      "\",36707,0.5," + QByteArray::number(1000 - n) + ",\"\"\r\n";
            if (file.write(record) != record.size()) return 1;
        }
    }
    tessary::ScoreTable table;
    std::printf("start_hwm_kib=%lld\n", static_cast<long long>(tessary::bench::PeakResidentKib()));
    Measure("score_load_50mb_line", [&] {
        const bool clean = tessary::LoadScores(table, folder, name);
        return !clean && table[9].Name == QStringLiteral("P10");
    });
    // The save first copies the damaged file to .bak, then writes the table.
    Measure("score_save_with_bak", [&] { return tessary::SaveScores(table, folder, name); });
    Measure("score_load_clean", [&] { return tessary::LoadScores(table, folder, name); });
    Measure("score_save_clean", [&] { return tessary::SaveScores(table, folder, name); });

    // A settings file of 50 MB is refused unread; an ordinary one is read
    // and written once.
    const QString keyFolder = folder + QStringLiteral("Quorvane Software/TVK");
    if (!QDir().mkpath(keyFolder)) return 1;
    {
        QFile file(keyFolder + QStringLiteral("/Settings.reg"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write("Windows Registry Editor Version 5.00\n\n") < 0 ||
            !AppendFill(file, ';', kHugeBytes)) {
            return 1;
        }
    }
    tessary::RegFileKeyStore store(dir.path());
    tessary::Settings settings;
    Measure("settings_refuse_50mb", [&] { return !tessary::LoadSettings(store, kKey, settings); });
    QFile::remove(keyFolder + QStringLiteral("/Settings.reg"));
    Measure("settings_save", [&] { return tessary::SaveSettings(store, kKey, {1, 5, 1}); });
    Measure("settings_load", [&] { return tessary::LoadSettings(store, kKey, settings); });
    return 0;
}
