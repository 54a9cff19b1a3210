#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tessary {

// Reads a device line by line in pieces of fixed size, so that memory stays
// bounded whatever the device holds. CR, LF and CR LF each end a line; the
// last line needs no line end. A line longer than maxLineBytes streams past
// unkept and is reported as too long. Reading stops for good after
// maxTotalBytes.
class ScoreLineReader {
  public:
    enum class Result {
        Line,     // a line, without its line end
        TooLong,  // a line longer than maxLineBytes, skipped
        End,      // the end of the device
        Error,    // a read failed
        Limit,    // maxTotalBytes have been read
    };

    ScoreLineReader(QIODevice& device, qint64 maxLineBytes, qint64 maxTotalBytes);

    // The next line into `line` (emptied first).
    Result Next(QByteArray& line);

  private:
    // Makes unread bytes available; false at the end, on an error or at the limit.
    bool Fill();

    QIODevice& device_;
    const qint64 maxLineBytes_;
    const qint64 maxTotalBytes_;
    qint64 total_ = 0;
    QByteArray piece_;
    qsizetype pos_ = 0;
    bool crEnded_ = false;  // the last line ended with CR: an LF right after belongs to it
    Result stop_ = Result::End;
    bool stopped_ = false;
};

// Checks that bytes handed over in any pieces form valid UTF-8: shortest
// forms only, no surrogates, nothing above U+10FFFF, no sequence cut off.
class Utf8Check {
  public:
    void Feed(const QByteArray& bytes);
    // Every byte so far is part of a valid, complete sequence.
    bool Valid() const { return valid_ && due_ == 0; }
    // Some sequence of two or more bytes was seen.
    bool HasMultiByte() const { return multiByte_; }

  private:
    bool valid_ = true;
    bool multiByte_ = false;
    int due_ = 0;  // continuation bytes still expected
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace tessary
