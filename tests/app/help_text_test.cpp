// The help text against the program it describes: its picture of the table
// is the one the game paints today, and the captions it quotes are the ones
// the menus and dialogs show.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

#include "app/helpviewer/help_document.h"
#include "app/helpviewer/help_window.h"
#include "assets/card_art.h"
#include "scores/frm_score.h"
#include "settings/frm_options.h"
#include "table/diagram/table_diagram.h"
#include "table/window/main_menu.h"
#include "tests/support/qstring_print.h"

namespace tessary {
namespace {

using helpdiagram::DiagramPart;
using helpdiagram::TableDiagram;

// Reads the help file named by the HELP_FILE macro; if it cannot be opened, a non-fatal failure is
// recorded and readAll returns empty text.
QString ShippedText() {
    QFile file(QStringLiteral(HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// A missing topic records a failure and returns a static empty topic, so the calling test can go
// on checking.
const HelpTopic& Topic(const HelpDocument& help, const char* id) {
    const HelpTopic* topic = help.Find(QString::fromLatin1(id));
    EXPECT_NE(topic, nullptr) << id;
    static const HelpTopic kNone;
    return topic != nullptr ? *topic : kNone;
}

// Qt rounds semi-transparent pixels a little differently depending on the
// processor's vector units; a redraw counts as the same within that.
constexpr int kChannelTolerance = 2;

// Both images are converted to RGB32, so differences in format or alpha do not count. Images of
// different sizes return width × height + 1, which no same-size comparison can reach. For example,
// a 2×2 image against a 3×3 one returns 5. Otherwise the result is the number of pixels where any
// channel differs by more than kChannelTolerance.
int DifferingPixels(const QImage& a, const QImage& b, QPoint* first) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return x.width() * x.height() + 1;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance) {
                // The post-increment is zero only at the first difference, so first gets the
                // earliest differing pixel in row order.
                if (differing++ == 0 && first != nullptr) *first = QPoint(column, row);
            }
        }
    }
    return differing;
}

class TableDiagramTest : public ::testing::Test {
  protected:
    // The scene and its diagram are built once and shared by every test of the suite;
    // TearDownTestSuite deletes them in reverse order.
    static void SetUpTestSuite() {
        scene_ = new helpdiagram::DiagramScene(helpdiagram::PlayScene());
        diagram_ = new TableDiagram(helpdiagram::DrawTableDiagram(*scene_));
    }
    static void TearDownTestSuite() {
        delete diagram_;
        delete scene_;
    }
    // Returns the first label for the part. On a miss it records a failure and returns the front
    // label so the test can continue.
    static const helpdiagram::DiagramLabel& Label(DiagramPart part) {
        for (const auto& label : diagram_->Labels) {
            if (label.Part == part) return label;
        }
        ADD_FAILURE() << "no label for part " << static_cast<int>(part);
        return diagram_->Labels.front();
    }
    // A card's face as the artwork has it, inside its rounded corners.
    static QImage Face(const QString& code) {
        // The code's first character picks the suit strip, and the number after it is a 1-based
        // position along the strip. For example, a number of 3 cuts from x = 2 × kCardPixelWidth.
        const QImage strip = LoadCardArt(SuitStripFor(code.at(0).toLatin1()));
        return strip.copy((code.mid(1).toInt() - 1) * kCardPixelWidth, 0, kCardPixelWidth,
                          kCardPixelHeight);
    }
    static QImage Inner(const QImage& card) {
        // Trims 6 pixels on each side, so the rounded corners and whatever shows behind them are
        // left out of the comparison.
        return card.copy(card.rect().adjusted(6, 6, -6, -6));
    }

    static inline helpdiagram::DiagramScene* scene_ = nullptr;
    static inline TableDiagram* diagram_ = nullptr;
};

TEST_F(TableDiagramTest, TheHelpFileHoldsThePictureOfTheGameAsItIsPaintedToday) {
    // The picture is the PNG data found inside the shipped help text; a null image means none was
    // found or it did not decode.
    const QImage embedded = QImage::fromData(helpdiagram::EmbeddedDiagram(ShippedText()), "PNG");
    ASSERT_FALSE(embedded.isNull()) << "app/tvk.hlp has no picture of the table";
    QPoint first(-1, -1);
    EXPECT_EQ(DifferingPixels(diagram_->Picture, embedded, &first), 0)
        << "the picture in app/tvk.hlp is out of date (first difference at " << first.x() << ","
        << first.y() << "); redraw it with: build/bin/tessary_helpdiagram --embed app/tvk.hlp";
}

TEST_F(TableDiagramTest, LabelsPointAtTheRealArtwork) {
    const QImage& picture = diagram_->Picture;
    // Cuts a region out of the painted diagram, in picture coordinates.
    auto at = [&](const QRect& r) { return picture.copy(r); };

    const QRect current = Label(DiagramPart::CurrentCard).Target;
    EXPECT_EQ(DifferingPixels(Inner(at(current)), Inner(Face(scene_->CurrentCode)), nullptr), 0);
    const QRect discard = Label(DiagramPart::Discard).Target;
    EXPECT_EQ(DifferingPixels(Inner(at(discard)), Inner(Face(scene_->DiscardCode)), nullptr), 0);
    EXPECT_NE(scene_->CurrentCode, scene_->DiscardCode);

    // HandTop is in scene coordinates. Shifting it by the offset between the hand label's target
    // and the scene's hand rectangle places it in the picture; for example, a hand at (100, 200)
    // and a target at (130, 240) shift it by (30, 40).
    const QRect handTop = scene_->HandTop.translated(Label(DiagramPart::Hand).Target.topLeft() -
                                                     scene_->Hand.topLeft());
    EXPECT_TRUE(Label(DiagramPart::Hand).Target.contains(handTop));
    EXPECT_EQ(DifferingPixels(Inner(at(handTop)), Inner(LoadCardArt(CardArt::Back)), nullptr), 0);

    // The Next and End marks are compared whole, with no corner trimming.
    EXPECT_EQ(DifferingPixels(at(diagram_->NextAt), LoadCardArt(CardArt::Next), nullptr), 0);
    EXPECT_EQ(DifferingPixels(at(diagram_->EndAt), LoadCardArt(CardArt::End), nullptr), 0);
    // The markers' box points at the hand's place.
    EXPECT_EQ(Label(DiagramPart::Markers).Target, Label(DiagramPart::Hand).Target);

    // The status lines: yellow text on black.
    const QImage status = at(Label(DiagramPart::Status).Target);
    int yellow = 0;
    int black = 0;
    for (int y = 0; y < status.height(); ++y) {
        for (int x = 0; x < status.width(); ++x) {
            const QRgb p = status.pixel(x, y);
            // Yellow means high red and green with low blue, and black means all three channels
            // under 20.
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60) ++yellow;
            if (qRed(p) < 20 && qGreen(p) < 20 && qBlue(p) < 20) ++black;
        }
    }
    EXPECT_GT(yellow, 200);
    // Over half of the status area must be black, with more than 200 yellow pixels for the text.
    EXPECT_GT(black, status.width() * status.height() / 2);
}

TEST_F(TableDiagramTest, LabelsStandApartInsideThePicture) {
    const QRect whole = diagram_->Picture.rect();
    // The table's rectangle in picture coordinates: its painted position with the scene's table
    // size.
    const QRect table(diagram_->TableAt, scene_->Table.size());
    for (std::size_t i = 0; i < diagram_->Labels.size(); ++i) {
        const auto& label = diagram_->Labels[i];
        SCOPED_TRACE(label.Text.toStdString());
        EXPECT_TRUE(whole.contains(label.Label));
        EXPECT_TRUE(whole.contains(label.Target));
        // Only the Markers label may lie over the table.
        if (label.Part != DiagramPart::Markers) {
            EXPECT_FALSE(table.intersects(label.Label)) << "a label over the table";
        }
        // Starting j at i + 1 checks each pair of labels once.
        for (std::size_t j = i + 1; j < diagram_->Labels.size(); ++j) {
            EXPECT_FALSE(label.Label.intersects(diagram_->Labels[j].Label))
                << diagram_->Labels[j].Text.toStdString();
        }
    }
    EXPECT_FALSE(table.intersects(diagram_->NextAt));
    EXPECT_FALSE(table.intersects(diagram_->EndAt));
}

// The words of the picture are the headings of the page that explains it,
// and the status lines shown there are the ones in the picture.
TEST_F(TableDiagramTest, ThePageExplainsWhatThePictureShows) {
    const HelpDocument help = ParseHelpDocument(ShippedText());
    const HelpTopic& table = Topic(help, "table");
    // The lazy match keeps each h3 heading separate when several share a line.
    static const QRegularExpression heading(QStringLiteral("<h3>(.*?)</h3>"));
    QStringList headings;
    for (const auto& match : heading.globalMatch(table.Html)) headings << match.captured(1);
    for (const auto& label : diagram_->Labels) {
        if (label.Part == DiagramPart::Markers) continue;
        EXPECT_TRUE(headings.contains(label.Text)) << label.Text.toStdString();
    }
    EXPECT_TRUE(headings.contains(QStringLiteral("Next マークと End マーク")));

    // The scene must have exactly five status lines, and each must appear in the page's plain
    // text.
    ASSERT_EQ(scene_->StatusTexts.size(), 5);
    for (const QString& line : scene_->StatusTexts) {
        EXPECT_TRUE(table.PlainText.contains(line)) << line.toStdString();
    }
    // The table page must carry the picture inline, as a data URL, under the id "table-diagram".
    EXPECT_TRUE(table.Html.contains(QStringLiteral("<img id=\"table-diagram\" src=\"data:")));
}

QString WithoutAmpersand(QString caption) {
    // Drops every '&', so an access-key marker does not count as part of the caption.
    return caption.remove(u'&');
}

// Every caption the player meets, as the menus and dialogs show it.
QSet<QString> ProgramCaptions() {
    QSet<QString> captions;
    QMenuBar bar;
    BuildMainMenu(bar);
    for (QAction* top : bar.actions()) {
        captions << WithoutAmpersand(top->text());
        for (QAction* entry : top->menu()->actions()) {
            if (!entry->isSeparator()) captions << WithoutAmpersand(entry->text());
        }
    }

    Settings settings{1, 2, 1};
    FrmOptions options(settings, FrmOptionsServices{});
    captions << options.windowTitle();
    // Buttons without text are skipped; label texts and group titles are taken as they are,
    // without removing '&'.
    for (QAbstractButton* button : options.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) captions << WithoutAmpersand(button->text());
    }
    for (QLabel* label : options.findChildren<QLabel*>()) captions << label->text();
    for (QGroupBox* box : options.findChildren<QGroupBox*>()) captions << box->title();

    ScoreTable table{};
    int16_t pending = -1;
    FrmScore scores(nullptr, table, pending, 0, 0, 0);
    captions << scores.windowTitle();
    // The score window's five title labels are read through lblTitle.
    for (int k = 0; k < 5; ++k) captions << scores.lblTitle(k)->text();
    for (QAbstractButton* button : scores.findChildren<QAbstractButton*>()) {
        captions << WithoutAmpersand(button->text());
    }
    // The help viewer's own captions, quoted without their colons.
    HelpWindow viewer(ParseHelpDocument(ShippedText()));
    for (QAction* action : viewer.findChildren<QAction*>()) {
        captions << WithoutAmpersand(action->text());
    }
    for (QLabel* label : viewer.findChildren<QLabel*>()) {
        QString caption = WithoutAmpersand(label->text());
        // A trailing colon is cut, so a label shown as "X:" is expected in the help as "X".
        if (caption.endsWith(u':')) caption.chop(1);
        captions << caption;
    }
    // Widgets without text add an empty string, which every text would contain, so it is removed.
    captions.remove(QString());
    return captions;
}

TEST(HelpCaptions, EveryCaptionOfTheMenusAndDialogsIsInTheHelpAsShown) {
    const HelpDocument help = ParseHelpDocument(ShippedText());
    QString all;
    // Topics are joined with a newline, so a caption cannot match text running across the end of
    // one topic and the start of the next.
    for (const HelpTopic& topic : help.Topics) all += topic.PlainText + u'\n';
    for (const QString& caption : ProgramCaptions()) {
        EXPECT_TRUE(all.contains(caption)) << caption.toStdString();
    }
    // The options page names the options by their captions.
    const HelpTopic& options = Topic(help, "options");
    // These captions must appear in the options topic itself, including the spaced colon exactly
    // as the dialog shows it.
    for (const char* caption : {"手札をめくる時ｳｲﾝﾄﾞｳを揺らす",
                                "揺れ具合 :", "ｶｰﾄﾞの移動を表示する", "テスト", "ｷｬﾝｾﾙ"}) {
        EXPECT_TRUE(options.PlainText.contains(QString::fromUtf8(caption))) << caption;
    }
}

// A caption quoted in the help (it has half-width katakana, or an access
// key in brackets) is one the program shows, letter for letter.
TEST(HelpCaptions, EveryCaptionTheHelpQuotesIsOneTheProgramShows) {
    const QSet<QString> captions = ProgramCaptions();
    // Captures the text between 「 and 」 with no other bracket inside.
    static const QRegularExpression quoted(QStringLiteral("「([^「」]*)」"));
    static const QRegularExpression captionLike(
        QStringLiteral("[\\x{FF61}-\\x{FF9F}]|\\([A-Z]\\)(\\.\\.\\.)?$"));
    const HelpDocument help = ParseHelpDocument(ShippedText());
    int checked = 0;
    for (const HelpTopic& topic : help.Topics) {
        for (const auto& match : quoted.globalMatch(topic.PlainText)) {
            const QString text = match.captured(1);
            if (!captionLike.match(text).hasMatch()) continue;
            ++checked;
            EXPECT_TRUE(captions.contains(text))
                << topic.Id.toStdString() << ": 「" << text.toStdString() << "」";
        }
    }
    // More than ten checked quotes makes sure the patterns still find the help's captions rather
    // than passing with none.
    EXPECT_GT(checked, 10);
}

// The wording that once misled players stays out.
TEST(HelpWording, SaysWhatEndsTheChanceToUndo) {
    const HelpDocument help = ParseHelpDocument(ShippedText());
    QString all;
    // Topics are joined with no separator here, so the banned phrases are also caught where two
    // topics meet.
    for (const HelpTopic& topic : help.Topics) all += topic.PlainText;
    EXPECT_FALSE(all.contains(QStringLiteral("テーブルをクリックするまで")));
    EXPECT_FALSE(all.contains(QStringLiteral("手を指")));
    // A click on the bare table keeps it.
    const HelpTopic& undo = Topic(help, "undo");
    // The undo topic must name the green part and say that a click there keeps the chance to undo.
    EXPECT_TRUE(undo.PlainText.contains(QStringLiteral("緑の部分")));
    EXPECT_TRUE(undo.PlainText.contains(QStringLiteral("そのまま使えます")));
}

}  // namespace
}  // namespace tessary
