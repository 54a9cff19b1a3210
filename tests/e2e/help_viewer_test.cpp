// The help viewer as the player uses it: the real tvkhelp (and the game) on
// an X server of the test's own with a window manager, driven by keys and
// clicks sent as X events, read back from the windows' names, the screen,
// the processes and the files.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QImage>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "assets/card_art.h"
#include "tests/support/x_session.h"

namespace tessary::e2e {
namespace {

const QString kAnyViewer = QStringLiteral(" - Tessary ヘルプ$");
QString ViewerTitle(const QString& topic) {
    return topic + QStringLiteral(" - Tessary ヘルプ");
}

// Every character the tests type, Japanese ones included.
const QString kTypedCharacters =
    QStringLiteral("ｵﾌﾟｼｮﾝすてーたすGAMEOVERＮＥＸＴカードの移動ぞ得点の計算");

// Puts the characters on keys of their own, on keycodes at the top of the
// keyboard map. xdotool otherwise maps a spare key for each character just
// before pressing it, and a program may read the key before it has seen the
// new map: the character typed is then not the one sent.
bool MapCharactersToKeys(const QProcessEnvironment& env, const QString& characters) {
    const QByteArray display = env.value("DISPLAY").toLocal8Bit();
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_get_keyboard_mapping_reply_t* current = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, 1), nullptr);
    bool done = false;
    if (current != nullptr) {
        const int perKey = current->keysyms_per_keycode;
        QList<char32_t> distinct;
        for (const char32_t ch : characters.toUcs4()) {
            if (!distinct.contains(ch)) distinct.append(ch);
        }
        const auto count = static_cast<uint8_t>(distinct.size());
        const auto first = static_cast<xcb_keycode_t>(setup->max_keycode - count + 1);
        std::vector<xcb_keysym_t> keysyms(static_cast<std::size_t>(count) * perKey, 0);
        for (int i = 0; i < count; ++i) {
            const char32_t ch = distinct[i];
            // Latin-1 characters are their own keysyms, all others Unicode ones.
            const xcb_keysym_t keysym = ch < 0x100 ? ch : 0x01000000 | ch;
            for (int level = 0; level < std::min(perKey, 2); ++level) {
                keysyms[static_cast<std::size_t>(i) * perKey + level] = keysym;
            }
        }
        const xcb_void_cookie_t cookie = xcb_change_keyboard_mapping_checked(
            c, count, first, static_cast<uint8_t>(perKey), keysyms.data());
        xcb_generic_error_t* error = xcb_request_check(c, cookie);
        done = error == nullptr;
        free(error);
        free(current);
    }
    xcb_disconnect(c);
    return done;
}

class ViewerOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing =
            MissingTool({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (!QFile::exists(QStringLiteral(TESSARY_BIN_DIR) + "/tvkhelp")) {
            GTEST_SKIP() << "the help viewer is not built";
        }
        ASSERT_TRUE(StartManagedDisplay(x_, manager_))
            << "no X server with openbox: " << manager_.Output().toStdString();
        ASSERT_TRUE(box_.Create());
        desktop_.emplace(box_.Environment(x_.Display()));
        ASSERT_TRUE(MapCharactersToKeys(D().Env(), kTypedCharacters));
    }

    const Desktop& D() const { return *desktop_; }
    QString Viewer() const { return box_.Bin("tvkhelp"); }
    QString HelpFile() const { return box_.Bin("tvk.hlp"); }

    // Starts a viewer for the help file with the command, as the game does.
    std::unique_ptr<ProgramRun> StartViewer(int command, QString helpFile = {}) {
        auto run = std::make_unique<ProgramRun>(box_, D().Env(), Viewer());
        run->Process().setArguments(
            {helpFile.isEmpty() ? HelpFile() : helpFile, QString::number(command)});
        EXPECT_TRUE(run->Start());
        return run;
    }

    // Waits for the viewer's window; its id, or empty with what the viewer
    // said in the failure message.
    QString ViewerWindow(ProgramRun& run) {
        const QString id = D().WaitForWindow(kAnyViewer);
        if (id.isEmpty()) {
            ADD_FAILURE() << "no viewer window; the viewer said: " << run.Output().toStdString();
        }
        return id;
    }

    QString Name(const QString& id) const {
        return D().XDoTool({"getwindowname", id}).Out.trimmed();
    }
    QString Active() const { return D().XDoTool({"getactivewindow"}).Out.trimmed(); }
    // Waits until the window's name is the title of the topic.
    bool ShowsTopic(const QString& id, const QString& topic) const {
        return WaitFor([&] { return Name(id) == ViewerTitle(topic); });
    }
    // Keys to whatever window the window manager gave the focus.
    void Key(const QString& key) const { D().XDoTool({"key", "--delay", "40", key}); }
    void Type(const QString& text) const { D().XDoTool({"type", "--delay", "60", text}); }
    void Activate(const QString& id) const {
        D().XDoTool({"windowactivate", "--sync", id});
        WaitFor([&] { return Active() == id; });
    }
    bool Viewable(const QString& id) const {
        return RunTool("xwininfo", {"-id", id}, D().Env()).Out.contains("IsViewable");
    }
    QImage Shot(const QString& id) const {
        const QImage screen = D().Screenshot(box_.Home() + "/shot.png");
        return screen.copy(D().Geometry(id));
    }

    OwnXServer x_;
    Sandbox box_;
    std::optional<Desktop> desktop_;
    OwnWindowManager manager_;
};

TEST_F(ViewerOnX, BackAndForwardWithKeysAndTheToolbarsAccessKeys) {
    auto viewer = StartViewer(3);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty()) << "no viewer window";
    ASSERT_TRUE(ShowsTopic(id, "目次"));
    ASSERT_TRUE(WaitFor([&] { return Active() == id; })) << "the new viewer has no focus";

    // The first link of the contents page, chosen with Tab and followed.
    Key("Tab");
    Key("Return");
    ASSERT_TRUE(ShowsTopic(id, "ゲームの目的"));
    Key("alt+Left");
    EXPECT_TRUE(ShowsTopic(id, "目次")) << "Alt+Left";
    Key("alt+Right");
    EXPECT_TRUE(ShowsTopic(id, "ゲームの目的")) << "Alt+Right";
    Key("BackSpace");
    EXPECT_TRUE(ShowsTopic(id, "目次")) << "BackSpace";
    Key("alt+f");
    EXPECT_TRUE(ShowsTopic(id, "ゲームの目的")) << "進む(F)";
    Key("alt+b");
    EXPECT_TRUE(ShowsTopic(id, "目次")) << "戻る(B)";

    Key("alt+s");
    Type("ｵﾌﾟｼｮﾝ");
    Key("Return");
    EXPECT_TRUE(ShowsTopic(id, "オプション")) << "検索(S), then Enter";
    Key("alt+c");
    EXPECT_TRUE(ShowsTopic(id, "目次")) << "目次(C)";
    // The contents page is a page of the history like any other.
    Key("alt+Left");
    EXPECT_TRUE(ShowsTopic(id, "オプション"));
}

TEST_F(ViewerOnX, BackAfterAClickedLinkShowsThePageAsItWas) {
    auto viewer = StartViewer(11);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Active() == id; }));
    Type("得点の計算");
    Key("Return");
    ASSERT_TRUE(ShowsTopic(id, "得点の計算"));
    // To the end of the long page, where the related topics are linked.
    Key("End");
    QThread::msleep(300);
    const QImage before = Shot(id);
    const QRect window = D().Geometry(id);

    // The lowest line of blue link text, and the start of its first link.
    auto blue = [&](int x, int y) {
        const QRgb p = before.pixel(x, y);
        return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80;
    };
    int line = -1;
    for (int y = before.height() - 1; y > 100 && line < 0; --y) {
        for (int x = 0; x < before.width() - 20 && line < 0; ++x) {
            if (blue(x, y)) line = y;
        }
    }
    ASSERT_GE(line, 0) << "no link on the screen";
    int left = before.width();
    for (int y = line - 16; y <= line; ++y) {
        for (int x = 0; x < left; ++x) {
            if (blue(x, y)) left = x;
        }
    }
    D().Click(window.topLeft() + QPoint(left + 6, line - 6));
    ASSERT_TRUE(ShowsTopic(id, "一手戻る・最初からやり直し・新しいゲーム"))
        << Name(id).toStdString();

    Key("alt+Left");
    ASSERT_TRUE(ShowsTopic(id, "得点の計算"));
    QThread::msleep(300);
    const QImage after = Shot(id);
    ASSERT_EQ(after.size(), before.size());
    // The same page at the same place: the page looks as it did, apart from
    // the toolbar, where Forward is now enabled.
    const QRect page(0, 90, before.width(), before.height() - 90);
    EXPECT_EQ(after.copy(page), before.copy(page));
}

struct FoldedSearch {
    const char* typed;
    const char* topic;
};

TEST_F(ViewerOnX, SearchFindsWhatIsTypedInAnyWidthCaseOrKana) {
    auto viewer = StartViewer(11);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Active() == id; }));
    const FoldedSearch searches[] = {
        {"ｵﾌﾟｼｮﾝ", "オプション"},        // half-width katakana
        {"すてーたす", "成績表"},        // hiragana for "ｽﾃｰﾀｽ"
        {"GAMEOVER", "ゲームの終わり"},  // upper case for "GameOver"
        {"ＮＥＸＴ", "テーブルの見方"},  // full-width Latin
        {"カードの移動", "オプション"},  // "ｶｰﾄﾞの移動を表示する" there
    };
    for (const FoldedSearch& search : searches) {
        Key("alt+s");
        Type(QString::fromUtf8(search.typed));
        Key("Return");
        EXPECT_TRUE(ShowsTopic(id, QString::fromUtf8(search.topic)))
            << search.typed << " opened " << Name(id).toStdString();
    }

    // Nothing found: Enter opens nothing.
    Key("alt+s");
    Type("ぞぞぞ");
    Key("Return");
    QThread::msleep(500);
    EXPECT_EQ(Name(id), ViewerTitle("オプション"));
}

TEST_F(ViewerOnX, ASecondHelpCommandReachesTheFirstViewer) {
    auto first = StartViewer(3);
    const QString id = ViewerWindow(*first);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(ShowsTopic(id, "目次"));

    // The topic search, asked for again: the second viewer hands it over and
    // ends; the first one shows the search, with the focus in its box.
    auto second = StartViewer(11);
    ASSERT_TRUE(second->WaitEnded());
    EXPECT_FALSE(second->Crashed());
    EXPECT_EQ(second->ExitCode(), 0);
    ASSERT_EQ(ProcessesOf(Viewer()).size(), 1u);
    EXPECT_EQ(ProcessesOf(Viewer())[0].Pid, first->Pid());
    EXPECT_EQ(D().Visible(kAnyViewer), QStringList{id});
    EXPECT_TRUE(WaitFor([&] { return Active() == id; }));
    Type("ｵﾌﾟｼｮﾝ");
    Key("Return");
    EXPECT_TRUE(ShowsTopic(id, "オプション"));

    // Minimised, it comes back to the front, at the contents.
    D().XDoTool({"windowminimize", "--sync", id});
    ASSERT_TRUE(WaitFor([&] { return !Viewable(id); }));
    auto third = StartViewer(3);
    ASSERT_TRUE(third->WaitEnded());
    EXPECT_EQ(third->ExitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return Viewable(id); })) << "still minimised";
    EXPECT_TRUE(ShowsTopic(id, "目次"));
    EXPECT_TRUE(WaitFor([&] { return Active() == id; }));
    EXPECT_EQ(ProcessesOf(Viewer()).size(), 1u);

    // Another help file has a viewer of its own.
    const QString other = box_.Bin("other.hlp");
    ASSERT_TRUE(QFile::copy(HelpFile(), other));
    auto otherViewer = StartViewer(3, other);
    EXPECT_TRUE(WaitFor([&] { return D().Visible(kAnyViewer).size() == 2; }));
    EXPECT_EQ(ProcessesOf(Viewer()).size(), 2u);
}

TEST_F(ViewerOnX, HelpCommandsGivenAtOnceOpenOneViewer) {
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const int command : {3, 11, 3, 11}) runs.push_back(StartViewer(command));
    const QString id = D().WaitForWindow(kAnyViewer);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return ProcessesOf(Viewer()).size() == 1; }))
        << ProcessesOf(Viewer()).size() << " viewers";
    const auto survivors = ProcessesOf(Viewer());
    ASSERT_EQ(survivors.size(), 1u);
    // The others handed their commands over and ended.
    for (auto& run : runs) {
        if (run->Pid() == survivors[0].Pid) continue;
        ASSERT_TRUE(run->WaitEnded());
        EXPECT_EQ(run->ExitCode(), 0);
    }
    QThread::msleep(500);
    EXPECT_EQ(D().Visible(kAnyViewer), QStringList{id});
}

TEST_F(ViewerOnX, TheGamesHelpMenuBringsTheOpenViewerForward) {
    ProgramRun game(box_, D().Env());
    ASSERT_TRUE(game.Start());
    const QString main = D().WaitForWindow(QStringLiteral("^Tessary$"));
    ASSERT_FALSE(main.isEmpty());
    Activate(main);
    Key("alt+h");
    Key("c");
    const QString id = D().WaitForWindow(kAnyViewer);
    ASSERT_FALSE(id.isEmpty()) << "目次(C)... started no viewer";
    ASSERT_TRUE(ShowsTopic(id, "目次"));
    ASSERT_TRUE(WaitFor([&] { return ProcessesOf(Viewer()).size() == 1; }));
    const qint64 viewerPid = ProcessesOf(Viewer())[0].Pid;

    // Back to the game, and the topic search from its menu.
    Activate(main);
    Key("alt+h");
    Key("t");
    EXPECT_TRUE(WaitFor([&] { return Active() == id; })) << "the viewer did not come forward";
    Type("ｵﾌﾟｼｮﾝ");
    Key("Return");
    EXPECT_TRUE(ShowsTopic(id, "オプション")) << Name(id).toStdString();
    // Still the one viewer the first command started.
    const auto viewers = ProcessesOf(Viewer());
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].Pid, viewerPid);
    EXPECT_EQ(D().Visible(kAnyViewer), QStringList{id});
}

TEST_F(ViewerOnX, AViewerThatCannotStartIsReportedAndTheGameGoesOn) {
    ASSERT_TRUE(QFile::remove(Viewer()));
    ProgramRun game(box_, D().Env());
    ASSERT_TRUE(game.Start());
    const QString main = D().WaitForWindow(QStringLiteral("^Tessary$"));
    ASSERT_FALSE(main.isEmpty());
    Activate(main);
    Key("alt+h");
    Key("c");
    // The message comes from the game, titled with the application title.
    ASSERT_TRUE(WaitFor([&] { return D().VisibleOf(game.Pid()).size() == 2; })) << "no message";
    QString message;
    for (const QString& window : D().VisibleOf(game.Pid())) {
        if (window != main) message = window;
    }
    EXPECT_EQ(Name(message), QStringLiteral("Tessary"));
    Activate(message);
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return D().VisibleOf(game.Pid()) == QStringList{main}; }));
    EXPECT_EQ(game.Process().state(), QProcess::Running);
}

TEST_F(ViewerOnX, SizePlaceAndTextSizeAreKeptInTheViewersOwnFile) {
    const QString look = box_.ConfigHome() + "/Quorvane Software/TVK/tvkhelp.ini";
    {
        auto viewer = StartViewer(3);
        const QString id = ViewerWindow(*viewer);
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(WaitFor([&] { return Active() == id; }));
        D().XDoTool({"windowsize", "--sync", id, "620", "430"});
        D().XDoTool({"windowmove", "--sync", id, "70", "90"});
        Key("ctrl+plus");
        Key("ctrl+plus");
        QThread::msleep(300);
        ASSERT_TRUE(D().SendCloseRequest(id));
        ASSERT_TRUE(viewer->WaitEnded());
        EXPECT_EQ(viewer->ExitCode(), 0);
    }
    const QByteArray saved = ReadAll(look);
    EXPECT_TRUE(saved.contains("textsize=2\n")) << saved.toStdString();
    // The viewer's file alone, not the game's settings.
    EXPECT_EQ(QDir(QFileInfo(look).absolutePath()).entryList(QDir::Files),
              QStringList{"tvkhelp.ini"});

    auto again = StartViewer(3);
    const QString id = ViewerWindow(*again);
    ASSERT_FALSE(id.isEmpty());
    QThread::msleep(300);
    const QRect place = D().Geometry(id);
    EXPECT_EQ(place.size(), QSize(620, 430));
    EXPECT_EQ(place.topLeft(), QPoint(70, 90));
}

// _NET_WM_ICON of a window: width, height and ARGB pixels, one after the
// other for each size.
std::vector<QImage> WindowIcons(const QProcessEnvironment& env, const QString& id) {
    std::vector<QImage> icons;
    const QByteArray display = env.value("DISPLAY").toLocal8Bit();
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return icons;
    }
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 12, "_NET_WM_ICON"), nullptr);
    if (atom != nullptr) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id.toUInt(), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20),
            nullptr);
        if (reply != nullptr) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int at = 0; at + 2 <= count;) {
                const int w = static_cast<int>(data[at]);
                const int h = static_cast<int>(data[at + 1]);
                at += 2;
                if (w <= 0 || h <= 0 || at + w * h > count) break;
                QImage icon(w, h, QImage::Format_ARGB32);
                for (int i = 0; i < w * h; ++i) icon.setPixel(i % w, i / w, data[at + i]);
                icons.push_back(icon);
                at += w * h;
            }
            free(reply);
        }
        free(atom);
    }
    xcb_disconnect(c);
    return icons;
}

TEST_F(ViewerOnX, TheViewerWindowCarriesTheGamesIcon) {
    auto viewer = StartViewer(3);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty());
    const QImage want = LoadProgramIcon(32).convertToFormat(QImage::Format_ARGB32);
    std::vector<QImage> icons;
    ASSERT_TRUE(WaitFor([&] {
        icons = WindowIcons(D().Env(), id);
        return !icons.empty();
    })) << "no icon on the window";
    bool found = false;
    for (const QImage& icon : icons) found = found || icon == want;
    EXPECT_TRUE(found) << icons.size() << " icons, none is the game's 32 x 32 icon";
}

// Help files made to hang or crash the viewer. Each one opens a window or a
// message: a viewer that hangs fails the wait (and the test's timeout), one
// that crashes ends without either.
struct BadHelpFile {
    const char* name;
    QByteArray text;      // the help file
    const char* said;     // what the message says; null: the viewer opens
    bool helpFileIsFifo;  // the help file is a FIFO in place of a file
};

void PrintTo(const BadHelpFile& bad, std::ostream* out) {
    *out << bad.name;
}

QByteArray Contents(const QByteArray& content) {
    return "<section id=\"contents\"><h1>Contents</h1>" + content + "</section>";
}

QByteArray ValidHelpOfSize(qint64 size) {
    const QByteArray head = "<section id=\"contents\"><h1>Big</h1><p>";
    const QByteArray tail = "</p></section>\n";
    QByteArray body(size - head.size() - tail.size(), 'a');
    for (qsizetype i = 80; i < body.size(); i += 81) body[i] = ' ';
    return head + body + tail;
}

class BadHelpFileOnX : public ViewerOnX, public ::testing::WithParamInterface<BadHelpFile> {};

TEST_P(BadHelpFileOnX, OpensAWindowOrAMessageAtOnce) {
    const BadHelpFile& bad = GetParam();
    const QString help = box_.Bin(QStringLiteral("bad.hlp"));
    if (bad.helpFileIsFifo) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(help).constData(), 0600), 0);
    } else {
        ASSERT_TRUE(WriteAll(help, bad.text));
    }
    // A picture that is a FIFO without a writer, beside the help file and in
    // the folder the viewer starts in.
    for (const QString& pipe : {box_.Bin(QStringLiteral("pipe.png")), box_.Home() + "/pipe.png"}) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }

    ProgramRun viewer(box_, D().Env(), Viewer());
    viewer.Process().setArguments({help, QStringLiteral("3")});
    // A viewer that reads without end is stopped by its memory limit, not by
    // the machine's.
    viewer.Process().setChildProcessModifier([] {
        const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
    });
    ASSERT_TRUE(viewer.Start());
    QStringList windows;
    const bool shown = WaitFor(
        [&] {
            windows = D().VisibleOf(viewer.Pid());
            return !windows.isEmpty() || viewer.Process().state() == QProcess::NotRunning;
        },
        60000);
    ASSERT_TRUE(shown) << "neither a window nor a message";
    ASSERT_EQ(windows.size(), 1) << "the viewer ended: " << viewer.Output().toStdString();
    if (bad.said == nullptr) {
        EXPECT_TRUE(Name(windows[0]).endsWith(QStringLiteral(" - Tessary ヘルプ")))
            << Name(windows[0]).toStdString();
    } else {
        EXPECT_EQ(Name(windows[0]), QStringLiteral("Tessary ヘルプ"));
        QByteArray said;
        EXPECT_TRUE(WaitFor(
            [&] {
                viewer.Process().waitForReadyRead(100);
                said += viewer.Output();
                return said.contains(bad.said);
            },
            10000))
            << "the message does not say " << bad.said << "; the viewer said "
            << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    HelpFilesMadeToHangOrCrash, BadHelpFileOnX,
    ::testing::Values(
        BadHelpFile{"PictureFromDevZero", Contents("<img src=\"/dev/zero\">"), nullptr, false},
        BadHelpFile{"PictureThatIsAFifo", Contents("<img src=\"pipe.png\">"), nullptr, false},
        BadHelpFile{"SectionsNeverEnded", QByteArray("<section id=\"a\">").repeated(61440),
                    "ヘルプ ファイルに項目がありません", false},
        BadHelpFile{"HeadingsNeverEnded", Contents(QByteArray("<h1>").repeated(200000)), nullptr,
                    false},
        BadHelpFile{"NestedTables", Contents(QByteArray("<table><tr><td>").repeated(2000)), nullptr,
                    false},
        BadHelpFile{"ValidButTenMegabytes", ValidHelpOfSize(10 * 1000 * 1000),
                    "ヘルプ ファイルが大きすぎます", false},
        BadHelpFile{"ValidAtTheSizeLimit", ValidHelpOfSize(2 * 1024 * 1024), nullptr, false},
        BadHelpFile{"HelpFileThatIsAFifo", {}, "ヘルプ ファイルを読み込めません", true}),
    [](const ::testing::TestParamInfo<BadHelpFile>& info) { return info.param.name; });

TEST_F(ViewerOnX, APictureIsTakenFromTheHelpFilesFolderNotTheCurrentOne) {
    // Red beside the help file, blue in the folder the viewer starts in.
    const auto writePicture = [](const QString& path, QColor color) {
        QImage picture(240, 120, QImage::Format_RGB32);
        picture.fill(color);
        return picture.save(path, "PNG");
    };
    ASSERT_TRUE(writePicture(box_.Bin("pic.png"), Qt::red));
    ASSERT_TRUE(writePicture(box_.Home() + "/pic.png", Qt::blue));
    const QString help = box_.Bin("pictures.hlp");
    ASSERT_TRUE(WriteAll(help,
                         "<section id=\"contents\"><h1>Pictures</h1>"
                         "<p><img src=\"pic.png\"></p></section>"));
    auto viewer = StartViewer(3, help);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty());
    QThread::msleep(500);
    const QImage shot = Shot(id);
    int red = 0;
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50) ++red;
            if (qBlue(p) > 200 && qRed(p) < 50 && qGreen(p) < 50) ++blue;
        }
    }
    EXPECT_GE(red, 240 * 120 / 2) << "the help file's picture is not shown";
    EXPECT_EQ(blue, 0) << "the current folder's picture is shown";
}

// QWidget::saveGeometry() as a damaged file could hold it: version 3, the
// window's frame and inner rectangle both at place.
QByteArray SavedGeometry(const QRect& place) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << place << place << qint32(0)
        << quint8(0) << quint8(0) << qint32(1024) << place;
    return bytes;
}

TEST_F(ViewerOnX, ADamagedSizeAndPlaceBringsTheWindowOntoTheScreen) {
    const QString look = box_.ConfigHome() + "/Quorvane Software/TVK/tvkhelp.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(look).absolutePath()));
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* what;
        QByteArray geometry;
    } cases[] = {
        {"huge and far away", SavedGeometry(QRect(40000, -40000, 32767, 32767))},
        {"huge at the origin", SavedGeometry(QRect(0, 0, 32767, 32767))},
        {"above the top left corner", SavedGeometry(QRect(-900, -700, 600, 400))},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(
            WriteAll(look, "[tvkhelp]\ngeometry=" + c.geometry.toBase64() + "\ntextsize=0\n"));
        auto viewer = StartViewer(3);
        const QString id = ViewerWindow(*viewer);
        ASSERT_FALSE(id.isEmpty()) << c.what;
        QThread::msleep(300);
        const QRect place = D().Geometry(id);
        EXPECT_TRUE(screen.contains(place)) << c.what << ": " << place.x() << "," << place.y()
                                            << " " << place.width() << "x" << place.height();
        ASSERT_TRUE(D().SendCloseRequest(id));
        ASSERT_TRUE(viewer->WaitEnded()) << c.what;
    }
}

// A place kept at one scale on one screen comes back whole at another: put
// on a screen of 1280 x 1024 at scale 1, brought back at scale 2 on 2560 x
// 1600 (1280 x 800 to the program), the window and its frame lie wholly on
// the screen instead of hanging past its bottom.
TEST_F(ViewerOnX, APlaceFromAnotherScaleComesBackWholeOnTheScreen) {
    struct Screen {
        QString Size;
        QSize Pixels;
        const char* Scale;
        bool First;
    };
    const Screen screens[] = {{"1280x1024x24", QSize(1280, 1024), "1", true},
                              {"2560x1600x24", QSize(2560, 1600), "2", false}};
    for (const Screen& screen : screens) {
        OwnXServer server;
        OwnWindowManager manager;
        ASSERT_TRUE(StartManagedDisplay(server, manager, screen.Size));
        QProcessEnvironment env = box_.Environment(server.Display());
        env.insert("QT_SCALE_FACTOR", screen.Scale);
        const Desktop desktop(env, true);
        ProgramRun viewer(box_, env, Viewer());
        viewer.Process().setArguments({HelpFile(), "3"});
        ASSERT_TRUE(viewer.Start());
        QString id;
        ASSERT_TRUE(WaitFor([&] {
            const QStringList ids = desktop.VisibleOf(viewer.Pid());
            if (!ids.isEmpty()) id = ids.first();
            return !id.isEmpty();
        })) << viewer.Output().toStdString();
        QThread::msleep(300);
        if (screen.First) {
            // Low on the screen, all of it still on it.
            desktop.XDoTool({"windowmove", "--sync", id, "379", "320"});
            QThread::msleep(300);
        } else {
            const QRect inner = desktop.Geometry(id);
            const std::vector<quint32> frame = desktop.Numbers(id, "_NET_FRAME_EXTENTS");
            ASSERT_EQ(frame.size(), 4u);
            const QRect outer =
                inner.adjusted(-static_cast<int>(frame[0]), -static_cast<int>(frame[2]),
                               static_cast<int>(frame[1]), static_cast<int>(frame[3]));
            EXPECT_TRUE(QRect(QPoint(0, 0), screen.Pixels).contains(outer))
                << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
            // The size it was given, at the new scale.
            EXPECT_EQ(inner.size(), QSize(1800, 1360));
        }
        ASSERT_TRUE(desktop.SendCloseRequest(id));
        ASSERT_TRUE(viewer.WaitEnded());
    }
}

// The viewer's lock and socket in the runtime folder.
QStringList ChannelFiles(const QString& runtimeDir) {
    return QDir(runtimeDir)
        .entryList({QStringLiteral("tvkhelp-*")}, QDir::Files | QDir::System | QDir::Hidden);
}

class ViewerSignal : public ViewerOnX, public ::testing::WithParamInterface<int> {};

TEST_P(ViewerSignal, EndsTheViewerAsClosingItsWindowDoes) {
    const QString look = box_.ConfigHome() + "/Quorvane Software/TVK/tvkhelp.ini";
    auto viewer = StartViewer(3);
    const QString id = ViewerWindow(*viewer);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Active() == id; }));
    D().XDoTool({"windowsize", "--sync", id, "610", "420"});
    Key("ctrl+plus");
    QThread::msleep(300);
    ASSERT_EQ(ChannelFiles(box_.RuntimeDir()).size(), 2) << "the lock and the socket";

    ASSERT_EQ(::kill(static_cast<pid_t>(viewer->Pid()), GetParam()), 0);
    ASSERT_TRUE(viewer->WaitEnded());
    EXPECT_FALSE(viewer->Crashed());
    EXPECT_EQ(viewer->ExitCode(), 0);
    const QByteArray saved = ReadAll(look);
    EXPECT_TRUE(saved.contains("textsize=1\n")) << saved.toStdString();
    // The socket is gone and the lock is free; the lock's file may stay, as
    // only a running viewer's hold on it counts.
    const QStringList left = ChannelFiles(box_.RuntimeDir());
    EXPECT_EQ(left.filter(QStringLiteral(".socket")), QStringList()) << "the socket was left";
    for (const QString& lock : left.filter(QStringLiteral(".lock"))) {
        EXPECT_EQ(
            RunTool("flock", {"-n", box_.RuntimeDir() + "/" + lock, "true"}, D().Env()).ExitCode, 0)
            << "the lock is still held";
    }

    // The next viewer comes back at the size the first one had.
    auto again = StartViewer(3);
    const QString next = ViewerWindow(*again);
    ASSERT_FALSE(next.isEmpty());
    QThread::msleep(300);
    EXPECT_EQ(D().Geometry(next).size(), QSize(610, 420));
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, ViewerSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "HangUp");
                         });

}  // namespace
}  // namespace tessary::e2e
