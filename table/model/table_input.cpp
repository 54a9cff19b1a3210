/*
 * Routes presses and menu commands to the game's rules, then hands each RuleReport to Show. Show
 * redraws the model, beeps if asked, and opens the score dialog while a result is pending.
 */
#include "table/model/table_input.h"

namespace tessary {

void TableInput::Press(int x, int y, PointerButton button) {
    // SpriteAt returns the topmost shown sprite. The hand spot is tried only when no card lies
    // under the point.
    const int16_t slot = model_.SpriteAt(x, y);
    if (slot != kNoSlot) {
        Show(game_.picCard_MouseDown(slot, button));
    } else if (model_.HandSpotTakesPressAt(x, y)) {
        Show(game_.picBase_Click());
    }
}

void TableInput::DoublePress(int x, int y) {
    const int16_t slot = model_.SpriteAt(x, y);
    if (slot != kNoSlot) Show(game_.picCard_DblClick(slot));
}

void TableInput::PressCard(int slot, PointerButton button) {
    // The bounds and Shown checks take the place of the hit test that a pixel press goes through.
    if (slot < 0 || slot >= kSlotCount || !model_.Sprites()[slot].Shown) return;
    Show(game_.picCard_MouseDown(static_cast<int16_t>(slot), button));
}

void TableInput::DoublePressCard(int slot) {
    if (slot < 0 || slot >= kSlotCount || !model_.Sprites()[slot].Shown) return;
    Show(game_.picCard_DblClick(static_cast<int16_t>(slot)));
}

void TableInput::PressHandSpot() {
    const PixelRect spot = model_.HandSpotPixels();
    // The centre is tested, so a card lying over the spot still blocks the press.
    if (model_.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2)) {
        Show(game_.picBase_Click());
    }
}

void TableInput::Command(TableCommand command) {
    const GameState& state = game_.State();
    switch (command) {
        case TableCommand::NewGame:
            Show(game_.NewGame());
            break;
        // Retry and Undo are ignored while the state does not offer them.
        case TableCommand::Retry:
            if (state.Touched) Show(game_.Retry());
            break;
        case TableCommand::Undo:
            if (state.UndoOffered()) Show(game_.mnuGameUndo_Click());
            break;
        case TableCommand::Scores:
            OpenScoreDialog();
            break;
    }
}

void TableInput::Show(const RuleReport& report) {
    model_.Show(report, game_.State());
    if (report.Beep) host_.Beep();
    // The score dialog opens over the table as the move left it.
    if (game_.State().PendingResult != PendingResult::None) OpenScoreDialog();
}

void TableInput::OpenScoreDialog() {
    // The game is told only after the modal dialog has returned.
    host_.OpenScoreDialog(game_.State());
    game_.ScoreDialogClosed();
}

}  // namespace tessary
