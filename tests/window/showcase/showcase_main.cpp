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
#include "tests/support/position_builder.h"

namespace {

using tessary::CardCode;
using tessary::FrmMain;
using tessary::PointerButton;
using tessary::TableInput;
using tessary::testing::PositionBuilder;

void Deal(TableInput& input, const std::map<int, CardCode>& fixed) {
    input.DealDeck(tessary::testing::DeckWith(fixed));
}

void SetUp(TableInput& input, const PositionBuilder& position) {
    if (const auto built = position.Build()) input.SetUpPosition(*built);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string scene = argc > 1 ? argv[1] : "start";
    tessary::testing::IdleHost host;
    FrmMain window(host);
    window.show();
    TableInput& input = window.Input();
    const PointerButton primary = PointerButton::Primary;
    if (scene == "picked") {
        Deal(input, {{21, "S13"}, {22, "H06"}, {24, "C07"}});
        input.PressCard(28, primary);
        input.PressCard(29, primary);
        input.PressCard(22, primary);
        input.PressCard(24, primary);
    } else if (scene == "clear" || scene == "perfect") {
        // The king at the top of the field is the last field card; for a
        // perfect game every hand card is gone too.
        PositionBuilder position({{0, "S13"}});
        position.FieldOnly({0});
        if (scene == "perfect") position.HandLeft(0, 0);
        SetUp(input, position);
        input.PressCard(0, primary);
        input.PressCard(0, primary);
    } else if (scene == "gameover") {
        // The last card of the last pass pairs with nothing.
        SetUp(input, PositionBuilder({{21, "C02"}, {28, "D05"}, {29, "D06"}})
                         .FieldOnly({21})
                         .HandLeft(2, 0)
                         .PassesLeft(1));
        input.PressCard(29, primary);
    }
    window.ShowInput();
    std::printf("%s ready\n", scene.c_str());
    std::fflush(stdout);
    return app.exec();
}
