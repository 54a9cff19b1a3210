#include "scores/score_changes.h"

#include <algorithm>
#include <cmath>

namespace tessary {
namespace {

// The first row in use that holds the same result as row, or -1.
int FindResult(const ScoreTable& table, const ScoreEntry& row) {
    for (int i = 0; i < kScoreRows; ++i) {
        if (table[i].No > 0 && SameResult(table[i], row)) return i;
    }
    return -1;
}

// The same, among the rows that still have the name `name`.
int FindResultNamed(const ScoreTable& table, const ScoreEntry& row, const QString& name) {
    for (int i = 0; i < kScoreRows; ++i) {
        if (table[i].No > 0 && SameResult(table[i], row) && table[i].Name == name) return i;
    }
    return -1;
}

// Takes row i out; the rows below move up and the last row is empty.
void RemoveRow(ScoreTable& table, int i) {
    std::move(table.begin() + i + 1, table.end(), table.begin() + i);
    table.back() = ScoreEntry{};
}

}  // namespace

bool SameResult(const ScoreEntry& a, const ScoreEntry& b) {
    // The file keeps 15 significant digits: a moment read back may differ
    // from the one written in its last bits, never by a second (1/86400).
    constexpr double kSameMoment = 1e-9;
    return std::abs(a.Date - b.Date) < kSameMoment && std::abs(a.Time - b.Time) < kSameMoment &&
           a.Point == b.Point && a.Status == b.Status;
}

void ScoreChanges::Record(const ScoreChange& change, const ScoreTable& table) {
    const bool hasRow = change.Row >= 0 && change.Row < kScoreRows;
    switch (change.Kind) {
        case ScoreChangeKind::Entered:
            if (hasRow) Entered(table[change.Row]);
            break;
        case ScoreChangeKind::Named:
            if (hasRow) Named(table[change.Row]);
            break;
        case ScoreChangeKind::Cleared:
            Cleared(change.Before);
            break;
    }
}

void ScoreChanges::Entered(const ScoreEntry& row) {
    results_.push_back({row, false, QString()});
}

void ScoreChanges::Named(const ScoreEntry& row) {
    // The latest result of this run with that moment and those points.
    const auto found = std::find_if(results_.rbegin(), results_.rend(),
                                    [&](const OwnResult& own) { return SameResult(own.Row, row); });
    if (found != results_.rend()) found->Row.Name = row.Name;
}

void ScoreChanges::Cleared(const ScoreTable& before) {
    for (const ScoreEntry& row : before) {
        if (row.No > 0) cleared_.push_back(row);
    }
    // What this run entered was in the table that was emptied.
    results_.clear();
}

void ScoreChanges::ApplyTo(ScoreTable& table) const {
    for (const ScoreEntry& gone : cleared_) {
        const int i = FindResult(table, gone);
        if (i >= 0) RemoveRow(table, i);
    }
    for (const OwnResult& own : results_) {
        if (!own.InFile) {
            if (EntersTable(table, own.Row.Point)) InsertScoreEntry(table, own.Row);
        } else if (own.Row.Name != own.NameInFile) {
            const int i = FindResultNamed(table, own.Row, own.NameInFile);
            if (i >= 0) table[i].Name = own.Row.Name;
        }
    }
}

void ScoreChanges::Saved() {
    cleared_.clear();
    for (OwnResult& own : results_) {
        own.InFile = true;
        own.NameInFile = own.Row.Name;
    }
}

bool ScoreChanges::Empty() const {
    return cleared_.empty() && std::all_of(results_.begin(), results_.end(), [](const auto& own) {
               return own.InFile && own.Row.Name == own.NameInFile;
           });
}

}  // namespace tessary
