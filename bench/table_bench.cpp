// The table window measured in-process on Qt's offscreen platform: the time
// to paint the full table, the time from a press on a card to the end of
// the repaint that shows it picked, the frames of an animated removal and
// of an animated turn of the hand, and the memory over two rounds of games
// played through the window (--games per round, 100 unless given). Prints
// key=value lines (times in milliseconds).
#include <time.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "bench/memory_over_games.h"
#include "bench/proc_status.h"
#include "engine/queries.h"
#include "table/window/frm_main.h"
#include "table/window/table_view.h"
#include "tests/support/auto_player.h"
#include "tests/support/idle_host.h"

namespace tessary {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<size_t>(percent / 100.0 * static_cast<double>(values.size() - 1));
    return values[index];
}

// Times every paint of the table: when it started and how long its paint
// handler ran. The paint is run from here so that its end is seen too.
class PaintClock : public QObject {
  public:
    explicit PaintClock(QWidget& table) { table.installEventFilter(this); }

    struct Paint {
        double StartMs;
        double DurationMs;  // wall time
        double CpuMs;       // time this thread ran: without preemption by others
    };
    std::vector<Paint> Paints;
    // Off while memory is measured: the record itself would grow with
    // every paint.
    bool Recording = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!Recording || event->type() != QEvent::Paint) return false;
        const qint64 start = clock_.nsecsElapsed();
        const double cpuStart = ThreadCpuMs();
        watched->event(event);
        const double cpu = ThreadCpuMs() - cpuStart;
        const qint64 end = clock_.nsecsElapsed();
        Paints.push_back(
            {static_cast<double>(start) / 1e6, static_cast<double>(end - start) / 1e6, cpu});
        return true;
    }

  private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

// The bench's host: no sound, no dialogs, animation as the measure at hand
// wants it.
struct BenchHost : testing::IdleHost {
    bool Animated = false;
    Settings CurrentSettings() const override {
        return {0, 2, static_cast<int16_t>(Animated ? 1 : 0)};
    }
};

class Bench {
  public:
    Bench() : window_(host_), table_(*window_.Table()), clock_(table_) {
        window_.show();
        WaitForPaint(table_.PaintCount());
    }

    void PrintAll(int games) {
        std::printf("screen_refresh_hz=%.1f\n", window_.screen()->refreshRate());
        std::printf("table_size=%dx%d\n", table_.width(), table_.height());
        FullPaint();
        PressLatency();
        AnimatedMoves();
        GamesMemory(games);
    }

  private:
    // Handles events until the table has been painted after `before` paints.
    void WaitForPaint(int before) {
        QElapsedTimer waited;
        waited.start();
        while (table_.PaintCount() == before && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    void Press(int16_t slot, bool twice = false) {
        const PixelRect r = window_.Model().SpritePixels(slot);
        const QPointF at(r.X + r.Width / 2.0, r.Y + r.Height / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, table_.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&table_, &event);
        }
        if (twice) Press(slot);
    }

    // The centre of the slot's sprite must reach that sprite, or the press
    // would land on another card.
    bool Pressable(int16_t slot) const {
        const PixelRect r = window_.Model().SpritePixels(slot);
        return window_.Model().SpriteAt(r.X + r.Width / 2, r.Y + r.Height / 2) == slot;
    }

    // The cards that can be played and whose centre a press reaches.
    std::vector<int16_t> AvailableSlots() const {
        const PlayableCards cards = Playable(window_.CurrentGame());
        std::vector<int16_t> pressable;
        for (int i = 0; i < cards.Count; ++i) {
            if (Pressable(cards.Slots[i])) pressable.push_back(cards.Slots[i]);
        }
        return pressable;
    }

    // A king or a pair totalling 13 whose cards can be pressed.
    std::optional<Removal> FindRemoval() const {
        for (const Removal& removal : PossibleRemovals(window_.CurrentGame())) {
            if (Pressable(removal.First) &&
                (removal.Second == kNoSlot || Pressable(removal.Second))) {
                return removal;
            }
        }
        return std::nullopt;
    }

    // The top card of the hand, when it can be turned.
    std::optional<int16_t> TopHandCard() const {
        const int16_t slot = TopHandSlot(window_.CurrentGame().State());
        if (slot == kNoSlot || !Pressable(slot)) return std::nullopt;
        return slot;
    }

    // Wall and thread-CPU times of a series of paints.
    struct PaintTimes {
        std::vector<double> Wall;
        std::vector<double> Cpu;
        void Add(const std::vector<PaintClock::Paint>& paints) {
            for (const auto& paint : paints) {
                Wall.push_back(paint.DurationMs);
                Cpu.push_back(paint.CpuMs);
            }
        }
        void Print(const char* name) const {
            std::printf("%s_paints=%zu\n", name, Wall.size());
            std::printf("%s_paint_median_ms=%.3f\n", name, Median(Wall));
            std::printf("%s_paint_p99_ms=%.3f\n", name, Percentile(Wall, 99));
            std::printf("%s_paint_max_ms=%.3f\n", name, Max(Wall));
            std::printf("%s_paint_cpu_max_ms=%.3f\n", name, Max(Cpu));
        }
    };

    void FullPaint() {
        constexpr int kRepaints = 300;
        std::vector<double> whole;  // repaint(): paint handler and flush
        PaintTimes handlers;        // the paint handler alone
        QElapsedTimer timer;
        for (int i = 0; i < kRepaints; ++i) {
            clock_.Paints.clear();
            timer.start();
            table_.repaint();
            whole.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            handlers.Add(clock_.Paints);
        }
        std::printf("full_repaint_median_ms=%.3f\n", Median(whole));
        std::printf("full_repaint_max_ms=%.3f\n", Max(whole));
        handlers.Print("full");
    }

    // Animation off: press a card, handle events until the table has been
    // repainted, and check that the card shows picked (then unpicked).
    void PressLatency() {
        host_.Animated = false;
        // Kings are left out: a second press on a king removes it.
        std::vector<int16_t> cards = AvailableSlots();
        const GameState& state = window_.CurrentGame().State();
        std::erase_if(cards, [&](int16_t slot) { return Rank(state.Deck[slot]) == kKingRank; });
        if (cards.empty()) {
            std::printf("press_error=no card to press\n");
            return;
        }
        const GameState& s = window_.CurrentGame().State();
        std::vector<double> latency;
        PaintTimes paints;
        int wrong = 0;
        QElapsedTimer timer;
        for (int i = 0; i < 200; ++i) {
            // Each card twice: picked, then unpicked.
            const int16_t slot = cards[static_cast<size_t>(i / 2) % cards.size()];
            const bool wasPicked = s.Picked[slot] != 0;
            const int before = table_.PaintCount();
            clock_.Paints.clear();
            timer.start();
            Press(slot);
            WaitForPaint(before);
            latency.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            paints.Add(clock_.Paints);
            const bool inverted = window_.Model().Sprites()[slot].Picture.Inverted;
            if ((s.Picked[slot] != 0) == wasPicked || inverted == wasPicked) ++wrong;
        }
        std::printf("press_samples=%zu\n", latency.size());
        std::printf("press_wrong_outcomes=%d\n", wrong);
        std::printf("press_latency_median_ms=%.3f\n", Median(latency));
        std::printf("press_latency_p99_ms=%.3f\n", Percentile(latency, 99));
        std::printf("press_latency_max_ms=%.3f\n", Max(latency));
        paints.Print("press");
    }

    struct MoveFrames {
        std::vector<double> Frames;  // paints per move
        std::vector<double> MoveMs;  // each whole move
        std::vector<double> StepMs;  // from one paint's start to the next one's
        PaintTimes Paints;
    };

    void Record(MoveFrames& frames, double moveMs) {
        frames.Frames.push_back(static_cast<double>(clock_.Paints.size()));
        frames.MoveMs.push_back(moveMs);
        frames.Paints.Add(clock_.Paints);
        for (size_t i = 1; i < clock_.Paints.size(); ++i) {
            frames.StepMs.push_back(clock_.Paints[i].StartMs - clock_.Paints[i - 1].StartMs);
        }
    }

    static void Print(const char* name, const MoveFrames& frames) {
        std::printf("%s_moves=%zu\n", name, frames.Frames.size());
        std::printf("%s_frames_median=%.0f\n", name, Median(frames.Frames));
        std::printf("%s_move_median_ms=%.1f\n", name, Median(frames.MoveMs));
        std::printf("%s_step_median_ms=%.2f\n", name, Median(frames.StepMs));
        std::printf("%s_step_p99_ms=%.2f\n", name, Percentile(frames.StepMs, 99));
        std::printf("%s_step_max_ms=%.2f\n", name, Max(frames.StepMs));
        frames.Paints.Print(name);
    }

    // Animation on: removals (pairs and kings) and turns of the hand, as a
    // player makes them, over fresh deals until enough of each were seen.
    // Moves of a kind already measured enough run without animation.
    void AnimatedMoves() {
        constexpr size_t kMoves = 12;
        MoveFrames removals;
        MoveFrames turns;
        QElapsedTimer timer;
        const Game& game = window_.CurrentGame();
        for (int deals = 0;
             deals < 50 && (removals.Frames.size() < kMoves || turns.Frames.size() < kMoves);
             ++deals) {
            host_.Animated = false;
            window_.Input().DealNew();
            for (int step = 0; step < 400 && !game.State().GameOverFlag; ++step) {
                if (const auto removal = FindRemoval()) {
                    // Pick, then confirm: the second press on a king or on
                    // the second card of a pair starts the drop.
                    const bool king = removal->Second == kNoSlot;
                    const int16_t last = king ? removal->First : removal->Second;
                    host_.Animated = false;
                    Press(removal->First);
                    if (!king) Press(removal->Second);
                    host_.Animated = removals.Frames.size() < kMoves;
                    clock_.Paints.clear();
                    timer.start();
                    Press(last);
                    if (host_.Animated) Record(removals, timer.nsecsElapsed() / 1e6);
                } else if (const auto hand = TopHandCard()) {
                    host_.Animated = turns.Frames.size() < kMoves;
                    clock_.Paints.clear();
                    timer.start();
                    Press(*hand);
                    if (host_.Animated) Record(turns, timer.nsecsElapsed() / 1e6);
                } else {
                    host_.Animated = false;
                    window_.Input().PressHandSpot();
                }
                const int before = table_.PaintCount();
                table_.update();
                WaitForPaint(before);
            }
        }
        host_.Animated = false;
        Print("removal", removals);
        Print("turn", turns);
    }

    // Games played through the window with animation off, the table
    // repainted after every step and the event loop run between games.
    void GamesMemory(int games) {
        host_.Animated = false;
        clock_.Recording = false;
        clock_.Paints = {};
        const Game& game = window_.CurrentGame();
        AutoPlayer player(window_.Input(), game.State(), window_.Model(), 7);
        int unfinished = 0;
        const bench::MemoryOverGames m = bench::TrackMemoryOverGames(games, [&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window_.Input().DealNew();
            table_.repaint();
            for (int step = 0; step < 400 && !game.State().GameOverFlag; ++step) {
                if (!player.Step()) {
                    ++unfinished;
                    break;
                }
                table_.repaint();
            }
        });
        std::printf("window_unfinished_games=%d\n", unfinished);
        bench::PrintMemoryOverGames("window", m);
    }

    BenchHost host_;
    FrmMain window_;
    TableView& table_;
    PaintClock clock_;
};

}  // namespace
}  // namespace tessary

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's remarks are of no interest here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    // --games N: games per round of the memory figure (100).
    int games = 100;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--games"));
        at >= 0 && at + 1 < args.size())
        games = std::max(1, args[at + 1].toInt());
    std::printf("hwm_after_start_kib=%lld\n",
                static_cast<long long>(tessary::bench::PeakResidentKib()));
    tessary::Bench bench;
    std::printf("hwm_after_first_paint_kib=%lld\n",
                static_cast<long long>(tessary::bench::PeakResidentKib()));
    bench.PrintAll(games);
    return 0;
}
