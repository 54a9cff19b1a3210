// Puts the table window into a chosen situation and leaves it on screen, for
// looking at it (or taking a screenshot) by hand:
//   window_showcase start|picked|clear|perfect|gameover
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <map>
#include <string>

#include "table/window/frm_main.h"
#include "table/window/table_view.h"
#include "tests/support/deck.h"
#include "tests/support/idle_host.h"

namespace {

using tessary::CardCode;
using tessary::FrmMain;
using tessary::Game;
using tessary::Outcome;
using tessary::TableInput;

void Deal(TableInput& input, const std::map<int, CardCode>& fixed) {
    input.DealDeck(tessary::testing::DeckWith(fixed));
}

void Remove(TableInput& input, int16_t slot) {
    input.Run([slot](Game& game) { return game.MoveCards(slot, tessary::kNoSlot); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string scene = argc > 1 ? argv[1] : "start";
    tessary::testing::IdleHost host;
    FrmMain window(host);
    window.show();
    TableInput& input = window.Input();
    if (scene == "picked") {
        Deal(input, {{21, "S13"}, {22, "H06"}, {24, "C07"}});
        input.PressCard(28, 1);
        input.PressCard(29, 1);
        input.PressCard(22, 1);
        input.PressCard(24, 1);
    } else if (scene == "clear" || scene == "perfect") {
        Deal(input, {{0, "S13"}});
        for (int16_t s = 27; s >= 1; --s) Remove(input, s);
        if (scene == "perfect") {
            input.Run([](Game& game) {
                for (int16_t s = 28; s <= 51; ++s) game.State.OnTable[s] = false;
                game.State.Hand.fill(CardCode());
                game.State.HandCount = 0;
                return Outcome{};
            });
        }
        input.PressCard(0, 1);
        input.PressCard(0, 1);
    } else if (scene == "gameover") {
        Deal(input, {{21, "C01"},
                     {22, "D01"},
                     {23, "H01"},
                     {24, "S01"},
                     {25, "C02"},
                     {26, "D02"},
                     {27, "H02"},
                     {50, "C03"},
                     {51, "D03"}});
        for (int pass = 0; pass < 3; ++pass) {
            for (int k = 0; k < 24; ++k) {
                input.PressCard(28 + k, 1);
            }
            if (pass < 2) input.PressHandSpot();
        }
    }
    window.Table()->update();
    std::printf("%s ready\n", scene.c_str());
    std::fflush(stdout);
    return app.exec();
}
