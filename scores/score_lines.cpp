/*
 * Splits a device into lines within fixed memory, and checks bytes for UTF-8 validity across any
 * piece boundaries. ScoreLineReader keeps a single buffered piece. Fill reads a new piece only
 * once pos_ has used up the old one, and records in stop_ why reading ended. Next returns that
 * reason once no bytes remain. Utf8Check carries an open sequence's remaining count and allowed
 * byte range from one Feed call to the next.
 */
#include "scores/score_lines.h"

#include <algorithm>

namespace tessary {
namespace {

constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

ScoreLineReader::ScoreLineReader(QIODevice& device, qint64 maxLineBytes, qint64 maxTotalBytes)
    : device_(device), maxLineBytes_(maxLineBytes), maxTotalBytes_(maxTotalBytes) {}

bool ScoreLineReader::Fill() {
    if (pos_ < piece_.size()) return true;
    if (stopped_) return false;
    // Each read is capped by the room left, so total_ never passes maxTotalBytes_; at the cap
    // Limit is reported even if the device holds more.
    const qint64 room = maxTotalBytes_ - total_;
    if (room <= 0) {
        stopped_ = true;
        stop_ = Result::Limit;
        return false;
    }
    piece_.resize(std::min(kPieceBytes, room));
    const qint64 read = device_.read(piece_.data(), piece_.size());
    pos_ = 0;
    if (read <= 0) {
        piece_.clear();
        stopped_ = true;
        stop_ = read == 0 ? Result::End : Result::Error;
        return false;
    }
    piece_.resize(read);
    total_ += piece_.size();
    return true;
}

ScoreLineReader::Result ScoreLineReader::Next(QByteArray& line) {
    line.clear();
    bool started = false;
    bool tooLong = false;
    while (Fill()) {
        // An LF first in the next piece, after a line that ended in CR, is the rest of CR LF and
        // is dropped; continue refills if it was the piece's last byte.
        if (crEnded_) {
            crEnded_ = false;
            if (piece_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        started = true;
        qsizetype end = pos_;
        while (end < piece_.size() && piece_[end] != '\r' && piece_[end] != '\n') ++end;
        const qsizetype length = end - pos_;
        // Once too long, the kept bytes are dropped and later segments are not appended, but
        // scanning still runs to the line's end.
        if (!tooLong && line.size() + length > maxLineBytes_) {
            tooLong = true;
            line.clear();
        }
        if (!tooLong) line.append(piece_.constData() + pos_, length);
        pos_ = end;
        if (end < piece_.size()) {
            crEnded_ = piece_[end] == '\r';
            ++pos_;
            return tooLong ? Result::TooLong : Result::Line;
        }
    }
    // No line end before the bytes ran out.
    if (started && stop_ == Result::End) return tooLong ? Result::TooLong : Result::Line;
    line.clear();
    return stop_;
}

void Utf8Check::Feed(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (!valid_) return;
        const auto b = static_cast<unsigned char>(c);
        if (due_ > 0) {
            if (b < low_ || b > high_) {
                valid_ = false;
                return;
            }
            --due_;
            // The narrowed ranges below apply only to the first continuation byte; later ones
            // accept 0x80 to 0xBF again.
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        if (b < 0x80) continue;
        multiByte_ = true;
        // The lead byte sets the length and the range of the first
        // continuation byte (which rules out long forms and surrogates).
        if (b >= 0xC2 && b <= 0xDF) {
            due_ = 1;
        } else if (b == 0xE0) {
            due_ = 2;
            low_ = 0xA0;
        } else if (b == 0xED) {
            due_ = 2;
            high_ = 0x9F;
        } else if (b >= 0xE1 && b <= 0xEF) {
            due_ = 2;
        } else if (b == 0xF0) {
            due_ = 3;
            low_ = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            due_ = 3;
        } else if (b == 0xF4) {
            due_ = 3;
            high_ = 0x8F;
        } else {
            valid_ = false;
        }
    }
}

}  // namespace tessary
