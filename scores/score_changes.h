#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "scores/score_table.h"

namespace tessary {

// A change the score dialog made to the table.
enum class ScoreChangeKind {
    Entered,  // a result entered Row
    Named,    // the result in Row was given its name
    Cleared,  // the table was emptied; Before is what it held
};

struct ScoreChange {
    ScoreChangeKind Kind = ScoreChangeKind::Entered;
    int16_t Row = -1;
    ScoreTable Before;
};

// Whether two rows hold the same result: the same moment (as the file keeps
// it), points and kind. A result keeps these from the moment it enters;
// only its name changes.
bool SameResult(const ScoreEntry& a, const ScoreEntry& b);

// What this run of the program has done to the score table since its last
// save, to be done again to the score file as it is when the next save
// comes: another copy of the game (on another machine that shares the home
// folder) may have written it in between, and its results must stay.
//
// - A result this run entered goes into the file's table by the table's
//   rule: below every row with as many points or more, the tenth row
//   dropping out, and only when it beats the tenth row there.
// - A name given to such a result goes to that result in the file, found
//   by its moment, points and kind, as long as it is still there.
// - A clear removes the results the player saw in the table when clearing
//   it, and only those: results another copy entered that this run never
//   showed stay, as do results entered after the clear.
class ScoreChanges {
  public:
    // Records a change the dialog made to table (as it stands after it).
    void Record(const ScoreChange& change, const ScoreTable& table);

    void Entered(const ScoreEntry& row);
    // row: an entered result as it stands now, with its new name.
    void Named(const ScoreEntry& row);
    // before: the table as it stood when the player emptied it.
    void Cleared(const ScoreTable& before);

    // Makes the changes to table, which holds the file as it is now.
    void ApplyTo(ScoreTable& table) const;

    // The changes have reached the file: from now on only later ones count.
    void Saved();

    // Whether there is nothing to make.
    bool Empty() const;

  private:
    struct OwnResult {
        ScoreEntry Row;
        bool InFile = false;
        QString NameInFile;
    };
    std::vector<ScoreEntry> cleared_;
    std::vector<OwnResult> results_;
};

}  // namespace tessary
