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

void Deal(Game& game, const std::map<int, CardCode>& fixed) {
    game.InitGame();
    game.State.Deck = tessary::testing::DeckWith(fixed);
    game.DealCards();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string scene = argc > 1 ? argv[1] : "start";
    tessary::testing::IdleHost host;
    FrmMain window(host);
    window.show();
    Game& game = window.CurrentGame();
    if (scene == "picked") {
        Deal(game, {{21, "S13"}, {22, "H06"}, {24, "C07"}});
        game.picCard_MouseDown(28, 1);
        game.picCard_MouseDown(29, 1);
        game.picCard_MouseDown(22, 1);
        game.picCard_MouseDown(24, 1);
    } else if (scene == "clear" || scene == "perfect") {
        Deal(game, {{0, "S13"}});
        for (int16_t s = 27; s >= 1; --s) game.MoveCards(s, tessary::kNoSlot);
        if (scene == "perfect") {
            for (int16_t s = 28; s <= 51; ++s) game.MoveCards(s, tessary::kNoSlot);
        }
        game.picCard_MouseDown(0, 1);
        game.picCard_MouseDown(0, 1);
    } else if (scene == "gameover") {
        Deal(game, {{21, "C01"},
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
                game.picCard_MouseDown(static_cast<int16_t>(28 + k), 1);
            }
            if (pass < 2) game.picBase_Click();
        }
    }
    window.Table()->update();
    std::printf("%s ready\n", scene.c_str());
    std::fflush(stdout);
    return app.exec();
}
