// What it costs to have the card pictures for a screen of another pixel
// density: drawing them with the artwork's vector code, decoding pictures
// drawn beforehand and shipped as PNG, or unpacking them from the raw pixels
// the game holds (compressed resources). Google Benchmark, offscreen.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include <QResource>

#include "art/card_back.h"
#include "art/card_face.h"
#include "art/card_shape.h"
#include "art/serif_text.h"
#include "art/table_art.h"
#include "assets/card_art.h"

namespace {

using tessary::cardart::DrawBack;
using tessary::cardart::DrawFace;
using tessary::cardart::kAllSuits;
using tessary::cardart::ResolutionFor;
using tessary::cardart::Suit;

// The serif face as the game takes it for drawing.
const QFont& Serif() {
    static const QFont font = tessary::cardart::InstalledSerifFont();
    return font;
}

// Ratios in hundredths, as benchmark arguments are whole numbers.
qreal Ratio(const benchmark::State& state) {
    return static_cast<qreal>(state.range(0)) / 100.0;
}

void RatioArgs(benchmark::internal::Benchmark* b) {
    for (int hundredths : {100, 125, 150, 200, 300}) b->Arg(hundredths);
    b->Unit(benchmark::kMillisecond);
}

// One face: a number card and a court card, the heaviest drawing.
void BM_DrawFace(benchmark::State& state) {
    const auto resolution = ResolutionFor(Ratio(state));
    const int rank = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawFace(Suit::Hearts, rank, Serif(), resolution));
    }
}
BENCHMARK(BM_DrawFace)->ArgsProduct({{100, 150, 200, 300}, {7, 13}})->Unit(benchmark::kMillisecond);

// What the first table of a game needs: the back and the seven faces of
// the bottom row.
void BM_DrawFirstTable(benchmark::State& state) {
    const auto resolution = ResolutionFor(Ratio(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawBack(resolution));
        for (int rank : {1, 4, 7, 10, 11, 12, 13}) {
            benchmark::DoNotOptimize(DrawFace(Suit::Spades, rank, Serif(), resolution));
        }
    }
}
BENCHMARK(BM_DrawFirstTable)->Apply(RatioArgs);

// Every face and the back.
void BM_DrawAll(benchmark::State& state) {
    const auto resolution = ResolutionFor(Ratio(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawBack(resolution));
        for (Suit suit : kAllSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                benchmark::DoNotOptimize(DrawFace(suit, rank, Serif(), resolution));
            }
        }
    }
}
BENCHMARK(BM_DrawAll)->Apply(RatioArgs);

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Shipped pictures: the back and the 52 faces as single PNG files drawn
// beforehand, decoded as they would be from the resources; the first table
// decodes 8 of them, a whole game all 53.
struct Shipped {
    std::vector<QByteArray> Files;
    qint64 Bytes = 0;
};

const Shipped& ShippedAt(qreal ratio) {
    static std::array<std::optional<Shipped>, 5> cache;
    const std::array<qreal, 5> ratios = {1.0, 1.25, 1.5, 2.0, 3.0};
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        if (!qFuzzyCompare(ratios[i], ratio)) continue;
        if (!cache[i]) {
            Shipped shipped;
            const auto resolution = ResolutionFor(ratio);
            shipped.Files.push_back(Png(DrawBack(resolution)));
            for (Suit suit : kAllSuits) {
                for (int rank = 1; rank <= 13; ++rank) {
                    shipped.Files.push_back(Png(DrawFace(suit, rank, Serif(), resolution)));
                }
            }
            for (const QByteArray& file : shipped.Files) shipped.Bytes += file.size();
            cache[i] = std::move(shipped);
        }
        return *cache[i];
    }
    std::abort();
}

void DecodeShipped(benchmark::State& state, std::size_t count) {
    const Shipped& shipped = ShippedAt(Ratio(state));
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            QImage image = QImage::fromData(shipped.Files[i], "PNG");
            benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
    state.counters["png_kib"] = static_cast<double>(shipped.Bytes) / 1024.0;
}

void BM_DecodeShippedFirstTable(benchmark::State& state) {
    DecodeShipped(state, 8);
}
BENCHMARK(BM_DecodeShippedFirstTable)->Apply(RatioArgs);

void BM_DecodeShippedAll(benchmark::State& state) {
    DecodeShipped(state, 53);
}
BENCHMARK(BM_DecodeShippedAll)->Apply(RatioArgs);

// The game's way: the raw pixels built into the program, unpacked.
void UnpackBuiltIn(benchmark::State& state, int count) {
    const int hundredths = static_cast<int>(state.range(0));
    const QStringList names = tessary::cardart::TablePictureNames();
    // The back first, then the faces, as the first table needs them.
    QStringList wanted{QStringLiteral("back")};
    wanted << names.mid(0, count - 1);
    qint64 packed = 0;
    for (const QString& name : names) {
        packed += QResource(QStringLiteral(":/assets/raw/%1/%2.raw")
                                .arg(tessary::cardart::DensityFolder(hundredths), name))
                      .size();
    }
    for (auto _ : state) {
        for (const QString& name : wanted) {
            benchmark::DoNotOptimize(tessary::LoadDensityPicture(hundredths, name));
        }
    }
    state.counters["packed_kib"] = static_cast<double>(packed) / 1024.0;
}

void BM_UnpackBuiltInFirstTable(benchmark::State& state) {
    UnpackBuiltIn(state, 8);
}
BENCHMARK(BM_UnpackBuiltInFirstTable)->Apply(RatioArgs);

void BM_UnpackBuiltInAll(benchmark::State& state) {
    UnpackBuiltIn(state, 53);
}
BENCHMARK(BM_UnpackBuiltInAll)->Apply(RatioArgs);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The serif face is loaded once per run; its cost is part of drawing at
    // start, so it is reported on its own.
    QElapsedTimer clock;
    clock.start();
    Serif();
    std::fprintf(stderr, "serif_font_load_ms=%.2f\n",
                 static_cast<double>(clock.nsecsElapsed()) / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
