#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <string>
#include <vector>

#include "scores/score_lines.h"

namespace tessary {
namespace {

using Result = ScoreLineReader::Result;

// What the reader gives for bytes, one entry per call up to the first that
// is not a line: the line's bytes, "<long>" for a skipped line, and "<end>",
// "<limit>" or "<error>" at the stop.
std::vector<std::string> ReadAll(const QByteArray& bytes, qint64 maxLine, qint64 maxTotal) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ScoreLineReader reader(buffer, maxLine, maxTotal);
    std::vector<std::string> out;
    QByteArray line;
    while (out.size() < 100) {
        const Result r = reader.Next(line);
        if (r == Result::Line) {
            out.push_back(line.toStdString());
        } else if (r == Result::TooLong) {
            EXPECT_TRUE(line.isEmpty());
            out.push_back("<long>");
        } else {
            out.push_back(r == Result::End ? "<end>" : r == Result::Limit ? "<limit>" : "<error>");
            break;
        }
    }
    return out;
}

struct LinesCase {
    const char* name;
    QByteArray bytes;
    qint64 maxLine;
    std::vector<std::string> expected;
};

TEST(ScoreLineReader, SplitsAtEveryKindOfLineEnd) {
    const std::vector<LinesCase> cases = {
        {"empty", "", 10, {"<end>"}},
        {"crlf", "a\r\nb\r\n", 10, {"a", "b", "<end>"}},
        {"cr", "a\rb\r", 10, {"a", "b", "<end>"}},
        {"lf", "a\nb\n", 10, {"a", "b", "<end>"}},
        {"mixed", "a\rb\nc\r\nd", 10, {"a", "b", "c", "d", "<end>"}},
        {"blank lines", "\r\n\n\r\r\n", 10, {"", "", "", "", "<end>"}},
        {"lf cr is two ends", "a\n\rb", 10, {"a", "", "b", "<end>"}},
        {"no end", "abc", 10, {"abc", "<end>"}},
        {"exactly the longest", "0123456789\nx", 10, {"0123456789", "x", "<end>"}},
        {"one byte too long", "0123456789A\r\nx", 10, {"<long>", "x", "<end>"}},
        {"too long at the end", "x\n0123456789A", 10, {"x", "<long>", "<end>"}},
        {"nul inside", QByteArray("a\0b\nc", 5), 10, {std::string("a\0b", 3), "c", "<end>"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes, c.maxLine, 1 << 20), c.expected) << c.name;
    }
}

// The reader takes the device in pieces of 64 KiB: lines and line ends
// that straddle two pieces come out whole.
TEST(ScoreLineReader, LinesAcrossPiecesComeOutWhole) {
    constexpr qsizetype kPiece = 64 * 1024;
    const QByteArray first(kPiece - 1, 'a');
    // CR the last byte of the first piece, its LF the first of the next.
    EXPECT_EQ(ReadAll(first + "\r\nb", 1 << 20, 1 << 20),
              (std::vector<std::string>{first.toStdString(), "b", "<end>"}));
    // A CR alone at the end of a piece, then a line.
    EXPECT_EQ(ReadAll(first + "\rb", 1 << 20, 1 << 20),
              (std::vector<std::string>{first.toStdString(), "b", "<end>"}));
    // A line over three pieces.
    const QByteArray longLine(3 * kPiece + 5, 'z');
    EXPECT_EQ(ReadAll("x\n" + longLine + "\ny", 1 << 20, 1 << 20),
              (std::vector<std::string>{"x", longLine.toStdString(), "y", "<end>"}));
    // Too long over many pieces, and the line after it.
    EXPECT_EQ(ReadAll("x\n" + QByteArray(5 * kPiece, 'z') + "\r\ny", 1000, 1 << 20),
              (std::vector<std::string>{"x", "<long>", "y", "<end>"}));
}

TEST(ScoreLineReader, StopsAtTheTotalLimit) {
    EXPECT_EQ(ReadAll("ab\ncd\nef\n", 10, 6), (std::vector<std::string>{"ab", "cd", "<limit>"}));
    // A line cut off by the limit is not given as a line.
    EXPECT_EQ(ReadAll("ab\ncdef\n", 10, 5), (std::vector<std::string>{"ab", "<limit>"}));
}

// Gives its bytes, then fails as a disk with a bad sector does.
class FailingDevice : public QIODevice {
  public:
    explicit FailingDevice(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (bytes_.isEmpty()) return -1;
        const qint64 n = std::min<qint64>(maxSize, bytes_.size());
        std::copy_n(bytes_.constData(), n, data);
        bytes_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray bytes_;
};

TEST(ScoreLineReader, ReportsAReadError) {
    FailingDevice device("ab\ncd");
    ScoreLineReader reader(device, 10, 100);
    QByteArray line;
    EXPECT_EQ(reader.Next(line), Result::Line);
    EXPECT_EQ(line, "ab");
    // The line cut off by the failure is not given.
    EXPECT_EQ(reader.Next(line), Result::Error);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(reader.Next(line), Result::Error);
}

struct Utf8Case {
    const char* name;
    QByteArray bytes;
    bool valid;
    bool multiByte;
};

TEST(Utf8Check, AcceptsOnlyShortestCompleteSequences) {
    const std::vector<Utf8Case> cases = {
        {"ascii", "abc,\"\"\r\n", true, false},
        {"two bytes", "\xC3\xB1", true, true},
        {"three bytes", "\xE5\xB1\xB1\xE7\x94\xB0", true, true},
        {"four bytes", "\xF0\x9F\x98\x80", true, true},
        {"highest", "\xF4\x8F\xBF\xBF", true, true},
        {"byte order mark", "\xEF\xBB\xBF", true, true},
        {"lone continuation", "\x80", false, true},
        {"cut off", "a\xE5\xB1", false, true},
        {"overlong two", "\xC0\xAF", false, true},
        {"overlong three", "\xE0\x80\xAF", false, true},
        {"overlong four", "\xF0\x80\x80\xAF", false, true},
        {"surrogate", "\xED\xA0\x80", false, true},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, true},
        {"F5", "\xF5\x80\x80\x80", false, true},
        {"code page 932 kanji", "\x8E\x52\x93\x63", false, true},
        {"code page 932 half-width", "\xC0\xDB\xB3", false, true},
    };
    for (const Utf8Case& c : cases) {
        Utf8Check whole;
        whole.Feed(c.bytes);
        EXPECT_EQ(whole.Valid(), c.valid) << c.name;
        EXPECT_EQ(whole.HasMultiByte(), c.multiByte) << c.name;
        // The same bytes one at a time.
        Utf8Check pieces;
        for (const char b : c.bytes) pieces.Feed(QByteArray(1, b));
        EXPECT_EQ(pieces.Valid(), c.valid) << c.name << " in pieces";
    }
}

}  // namespace
}  // namespace tessary
