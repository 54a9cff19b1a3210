// The three dialogs on desktops as players set them up: fonts from 8 to 14
// points, a light and a dark palette. Every text fits its place and keeps
// clear of the others, and reads against what lies behind it in the
// picture the dialog draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "app/frm_about.h"
#include "scores/frm_score.h"
#include "scores/frm_score_layout.h"
#include "scores/score_display.h"
#include "settings/frm_options.h"
#include "tests/support/desktop_look.h"
#include "ui/dialog_scale.h"

namespace tessary {
namespace {

using testing::ContrastRatio;
using testing::kLeastTextContrast;
using testing::MeasureInk;

struct Desktop {
    double Points;
    bool Dark;
};

void PrintTo(const Desktop& desktop, std::ostream* out) {
    *out << (desktop.Dark ? "dark, " : "light, ") << desktop.Points << " pt";
}

// A text of a dialog: the widget, where its text is drawn and where the
// whole text must lie (all in the dialog's coordinates).
struct ShownText {
    QWidget* Widget = nullptr;
    QString Text;
    QRect Drawn;
    QRect Room;
};

QRect InDialog(const QWidget* widget, const QRect& rect, const QWidget* dialog) {
    return rect.translated(widget->mapTo(dialog, QPoint(0, 0)));
}

QString WithoutAccessKey(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Every visible text of the dialog, with the room the layout gives it:
// within its parent, and for a label of the score table within its cell.
std::vector<ShownText> TextsOf(QWidget& dialog,
                               const std::function<QRect(const QLabel*)>& cellOf = {}) {
    std::vector<ShownText> texts;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&dialog)) continue;
        const QRect own = InDialog(widget, widget->rect(), &dialog);
        const QRect parent =
            InDialog(widget->parentWidget(), widget->parentWidget()->rect(), &dialog);
        const QFontMetrics metrics(widget->font());
        QStyle* style = widget->style();
        if (auto* label = qobject_cast<QLabel*>(widget);
            label != nullptr && !label->text().isEmpty()) {
            const QRect cell = cellOf ? cellOf(label) : QRect();
            texts.push_back({label, label->text(), own, cell.isNull() ? parent : cell});
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            texts.push_back({box, WithoutAccessKey(box->text()), InDialog(box, contents, &dialog),
                             own & parent});
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString text = WithoutAccessKey(button->text());
            QRect drawn(QPoint(0, 0), QSize(metrics.horizontalAdvance(text), metrics.height()));
            drawn.moveCenter(contents.center());
            texts.push_back({button, text, InDialog(button, drawn, &dialog),
                             InDialog(button, contents, &dialog)});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, group);
            texts.push_back(
                {group, WithoutAccessKey(group->title()), InDialog(group, title, &dialog), own});
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            // The text's line inside the field's frame.
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
            QRect drawn = field->rect().adjusted(frame, 0, -frame, 0);
            drawn.setHeight(metrics.height());
            drawn.moveCenter(field->rect().center());
            texts.push_back({field, field->text(), InDialog(field, drawn, &dialog), own});
        }
    }
    return texts;
}

// What the text needs: its width and the height of its line.
QSize Needs(const ShownText& shown) {
    const QFontMetrics metrics(shown.Widget->font());
    if (qobject_cast<QLabel*>(shown.Widget) != nullptr) return shown.Widget->sizeHint();
    if (qobject_cast<QCheckBox*>(shown.Widget) != nullptr) {
        // A check box is only as high as its caption's ink.
        return {metrics.horizontalAdvance(shown.Text),
                metrics.tightBoundingRect(shown.Text).height()};
    }
    return {metrics.horizontalAdvance(shown.Text), metrics.height()};
}

class DialogsOnADesktop : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        font_ = QApplication::font();
        palette_ = QApplication::palette();
        // As a desktop's settings (qt6ct, say) give them to the toolkit.
        QFont font(QStringLiteral("Sans Serif"));
        font.setPointSizeF(GetParam().Points);
        QApplication::setFont(font);
        QApplication::setPalette(GetParam().Dark ? testing::DarkDesktopPalette()
                                                 : QApplication::style()->standardPalette());
    }
    void TearDown() override {
        QApplication::setFont(font_);
        QApplication::setPalette(palette_);
    }

    // The checks every dialog must pass; `ownColours` names texts held to
    // colours of their own or hidden by design, `exempt` pairs of texts
    // that lie on each other by design.
    static void ExpectLegible(
        QWidget& dialog, const std::vector<ShownText>& texts,
        const std::function<bool(const ShownText&)>& ownColours = {},
        const std::function<bool(const ShownText&, const ShownText&)>& exempt = {}) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage picture = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = dialog.rect();
        ASSERT_FALSE(texts.empty());
        for (const ShownText& shown : texts) {
            const std::string what =
                shown.Widget->objectName().toStdString() + " \"" + shown.Text.toStdString() + "\"";
            const QSize needs = Needs(shown);
            const QRect widget = InDialog(shown.Widget, shown.Widget->rect(), &dialog);
            EXPECT_LE(needs.width(), shown.Drawn.width()) << what << ": cut at its right end";
            EXPECT_LE(needs.height(), widget.height()) << what << ": cut at its top or bottom";
            EXPECT_TRUE(shown.Room.contains(shown.Drawn)) << what << ": out of its place";
            EXPECT_TRUE(inside.contains(widget)) << what << ": out of the dialog";
            for (const ShownText& other : texts) {
                if (&other == &shown ||
                    other.Widget->parentWidget() != shown.Widget->parentWidget())
                    continue;
                if (exempt && (exempt(shown, other) || exempt(other, shown))) continue;
                const QRect otherWidget = InDialog(other.Widget, other.Widget->rect(), &dialog);
                EXPECT_FALSE(widget.intersects(otherWidget))
                    << what << " runs into " << other.Widget->objectName().toStdString();
            }
            if (!shown.Widget->isEnabled() || shown.Text.isEmpty()) continue;
            if (ownColours && ownColours(shown)) continue;
            const QColor textColour = shown.Widget->palette().color(shown.Widget->foregroundRole());
            const testing::InkOnPicture ink = MeasureInk(picture, shown.Drawn, textColour);
            EXPECT_GE(ink.Contrast, kLeastTextContrast)
                << what << ": " << ink.Ink.name().toStdString() << " on "
                << ink.Background.name().toStdString();
        }
    }

  private:
    QFont font_;
    QPalette palette_;
};

// A result of 16:23:25 on 2000-06-30.
constexpr double kDate = 36707;
constexpr double kTime = 59005.0 / 86400.0;

ScoreTable FullTable() {
    ScoreTable table;
    const QString names[] = {QStringLiteral("山田太郎左衛門之助"), QStringLiteral("W"),
                             QStringLiteral("Quorvane Software Ltd."), QStringLiteral("たなか")};
    for (int i = 0; i < kScoreRows; ++i) {
        ScoreEntry& row = table[i];
        row.No = static_cast<int16_t>(i + 1);
        row.Name = names[i % 4];
        row.Date = kDate;
        row.Time = kTime;
        row.Point = 4850 - 600 * i;
        row.Status = i % 3 == 0 ? kPerfectStatus : QString();
    }
    return table;
}

// The label's cell in the score table: the rectangle inside its border.
QRect CellOf(const FrmScore& dialog, const QLabel* label) {
    const DialogUnits units(DialogScale(dialog.font()));
    for (int c = 0; c < 5; ++c) {
        if (dialog.lblTitle(c) == label) {
            for (int column = 0; column < score_layout::kColumnCount; ++column) {
                if (score_layout::kColumns[column].TitleIndex == c)
                    return score_layout::HeaderRect(units, column).adjusted(1, 1, -1, -1);
            }
        }
    }
    for (int i = 0; i < kScoreRows; ++i) {
        const QLabel* row[] = {dialog.lblNo(i), dialog.lblName(i), dialog.lblDate(i),
                               dialog.lblPoint(i), dialog.lblStatus(i)};
        for (int column = 0; column < score_layout::kColumnCount; ++column) {
            if (row[column] == label)
                return score_layout::CellRect(units, i, column).adjusted(1, 1, -1, -1);
        }
    }
    return {};
}

// The status column is red on the cells' own fills as the table was
// drawn; it is held to those colours, not to the contrast of text.
bool RedStatus(const FrmScore& dialog, const ShownText& shown) {
    for (int i = 0; i < kScoreRows; ++i) {
        if (shown.Widget == dialog.lblStatus(i)) {
            EXPECT_EQ(shown.Widget->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            return true;
        }
    }
    return false;
}

TEST_P(DialogsOnADesktop, TheScoreTableWithTenResults) {
    ScoreTable table = FullTable();
    int16_t pending = -1;
    FrmScore dialog(nullptr, table, pending, 0, kDate, kTime);
    ExpectLegible(dialog, TextsOf(dialog, [&](const QLabel* l) { return CellOf(dialog, l); }),
                  [&](const ShownText& shown) { return RedStatus(dialog, shown); });
    // Only a name too long for its cell is shortened; dates, points and
    // statuses are shown whole.
    for (int i = 0; i < kScoreRows; ++i) {
        EXPECT_EQ(dialog.lblDate(i)->text(), QStringLiteral("2000/06/30 16:23:25"));
        EXPECT_EQ(dialog.lblPoint(i)->text(), FormatScorePoints(table[i].Point));
        EXPECT_EQ(dialog.lblStatus(i)->text(), table[i].Status);
    }
    EXPECT_EQ(dialog.lblName(1)->text(), QStringLiteral("W"));
}

TEST_P(DialogsOnADesktop, TheScoreTableWhileANameIsTyped) {
    ScoreTable table = FullTable();
    int16_t pending = kPendingPerfect;
    FrmScore dialog(nullptr, table, pending, 4999, kDate, kTime);
    ASSERT_EQ(dialog.NewRank(), 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.txtName(), QStringLiteral("Yamada ABC"));
    // The name field lies over its row's name, which shows what is typed.
    const auto fieldOverName = [&](const ShownText& a, const ShownText& b) {
        return a.Widget == dialog.txtName() && b.Widget == dialog.lblName(0);
    };
    ExpectLegible(
        dialog, TextsOf(dialog, [&](const QLabel* l) { return CellOf(dialog, l); }),
        [&](const ShownText& shown) {
            return shown.Widget == dialog.lblName(0) || RedStatus(dialog, shown);
        },
        fieldOverName);
}

TEST_P(DialogsOnADesktop, TheOptions) {
    Settings settings{1, 200, 1};
    FrmOptions dialog(settings, FrmOptionsServices{});
    dialog.FormLoad(nullptr);
    // The frame's own title and controls lie on the frame by design.
    const auto onTheFrame = [](const ShownText& a, const ShownText& b) {
        return qobject_cast<QGroupBox*>(a.Widget) != nullptr &&
               b.Widget->parentWidget() == a.Widget;
    };
    ExpectLegible(dialog, TextsOf(dialog), {}, onTheFrame);
}

TEST_P(DialogsOnADesktop, TheAboutBox) {
    FrmAbout dialog(nullptr);
    ExpectLegible(dialog, TextsOf(dialog));
}

// Both palettes at the sizes players choose: the smallest, the classic
// dialog size, qt6ct's own default and the large ones.
const Desktop kDesktops[] = {{8, false}, {9, false}, {11, false}, {12, false}, {14, false},
                             {8, true},  {9, true},  {11, true},  {12, true},  {14, true}};

INSTANTIATE_TEST_SUITE_P(Desktops, DialogsOnADesktop, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return std::string(info.param.Dark ? "Dark" : "Light") +
                                    std::to_string(static_cast<int>(info.param.Points)) + "pt";
                         });

// A surface of fixed colours looks the same whatever the desktop's palette:
// the score table's grid and the about box's text are the same pixels under
// the dark palette as under the light one.
TEST(FixedSurfaces, LookTheSameUnderADarkPalette) {
    const QPalette before = QApplication::palette();
    auto grabUnder = [](const QPalette& palette,
                        const std::function<std::unique_ptr<QWidget>()>& make, const QRect& part) {
        QApplication::setPalette(palette);
        const std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(part);
    };
    ScoreTable table = FullTable();
    int16_t pending = -1;
    const auto score = [&] {
        return std::make_unique<FrmScore>(nullptr, table, pending, 0, kDate, kTime);
    };
    // The grid, down to its frame; the buttons below take the desktop's colours.
    const QRect grid = score_layout::FrameRect(DialogUnits(1));
    const QImage light = grabUnder(QApplication::style()->standardPalette(), score, grid);
    const QImage dark = grabUnder(testing::DarkDesktopPalette(), score, grid);
    EXPECT_EQ(light, dark) << "the score table's grid";

    const auto about = [] { return std::make_unique<FrmAbout>(nullptr); };
    // The text, above the button.
    const QRect text(0, 0, 272, 75);
    EXPECT_EQ(grabUnder(QApplication::style()->standardPalette(), about, text),
              grabUnder(testing::DarkDesktopPalette(), about, text))
        << "the about box's text";
    QApplication::setPalette(before);
}

// The contrast of the colours themselves, which the pictures above bear out.
TEST(FixedSurfaces, TheirTextReadsAgainstTheirBackground) {
    EXPECT_GE(ContrastRatio(score_layout::kText, score_layout::kBackground), kLeastTextContrast);
    EXPECT_GE(ContrastRatio(score_layout::kText, score_layout::kHeaderFill), kLeastTextContrast);
    EXPECT_GE(ContrastRatio(score_layout::kText, score_layout::kPodiumFill), kLeastTextContrast);
}

}  // namespace
}  // namespace tessary
