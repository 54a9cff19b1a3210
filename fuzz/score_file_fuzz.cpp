// The score file as the game reads it at start-up, whatever the file holds;
// a table read is then encoded as the game would write it back.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file.h"
#include "scores/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessary;
    const QString name = QStringLiteral("TVKSCR.DAT");
    fuzz::WriteInput(name, data, size);
    ScoreTable table;
    LoadScores(table, fuzz::FuzzFolder() + u'/', name);
    const QByteArray written = EncodeScoreFile(table);
    fuzz::Require(written.size() <= 10 * 4096, "ten rows encode to more than 40 KiB");
    return 0;
}
