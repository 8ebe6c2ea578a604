/*
 * Exercises the tool windows through a ProgramWindows built fresh by init for each test, with
 * RecordingShell, RecordingMessages and inertBrowsers() passed in through DesktopServices, and
 * destroyed again by cleanup, so no window state carries from one test to the next. Tests act as a
 * user would: they click controls that show a pointing hand, pick list rows with arrow keys and
 * type into boxes. They then read back which tool windows are on screen and what the boxes hold.
 * Controls are looked up by object name, and a missing name stops the run at once instead of
 * failing later on a null pointer.
 */
#include "app/ProgramWindows.h"
#include "app/WindowSet.h"
#include "controls/ControlGeometry.h"
#include "controls/FormWindow.h"
#include "controls/NavigationBar.h"
#include "controls/ToolsMenu.h"
#include "platform/InertBrowser.h"
#include "platform/RecordingMessages.h"
#include "platform/RecordingShell.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The message compute expects in m_messages.shown when an input is rejected; it is compared as a
// whole string, so it must match the program's text character for character.
const QString badInput = u"填写数据有问题，请检查！"_s;
// highlights compares the left edge of Image5, in twips, against one of these two values.
constexpr int tabLeft[] = {120, 1995}; // twips Left of navigation buttons 1 and 2
} // namespace

class TestToolWindows : public QObject
{
    Q_OBJECT

private:
    RecordingShell m_shell;
    // Its shown list collects each message text the windows put up; init clears it so every test
    // starts with none.
    RecordingMessages m_messages;
    // Declared after the shell and the messages, so it is destroyed before them and never outlives
    // the objects handed to it in init.
    std::unique_ptr<ProgramWindows> m_windows;

    WindowSet &windows() { return *m_windows; }
    FormWindow *window(WindowId id) { return windows().window(id); }
    // Uses qFatal when the name is not found, which ends the whole test run rather than just the
    // current test.
    template <typename T> T *control(WindowId id, const QString &name)
    {
        T *widget = window(id)->control<T>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QLineEdit *box(WindowId id, const QString &name) { return control<QLineEdit>(id, name); }
    // A click on what shows a hand over it, as all that acts here does.
    void click(QWidget *widget)
    {
        // Every control that acts shows a pointing hand, so a control lacking it fails here before
        // being clicked; the click lands at (5, 5), just inside the top-left corner.
        QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    }
    void clickMenuEntry(WindowId on, int index)
    {
        // Menu entries are named Picture1(n) with n from 0 to 5, the same numbering that
        // clickgjfrommeun takes.
        click(window(on)->toolsMenu()->findChild<QWidget *>(u"Picture1(%1)"_s.arg(index)));
    }
    // The windows of the tools, index last, that are on screen.
    QStringList visibleToolWindows() const
    {
        QStringList names;
        // existing() gives null for a window that has not been made yet, and such windows are
        // skipped rather than made; names follow the order of toolWindows, which the QStringList
        // comparisons depend on.
        for (WindowId id : WindowSet::toolWindows)
            if (m_windows->existing(id) && m_windows->existing(id)->isVisible())
                names.append(QString::fromLatin1(WindowSet::nameOf(id)));
        // The index is checked apart from toolWindows and always appended last.
        if (FormWindow *index = m_windows->existing(WindowId::toolsIndex); index && index->isVisible())
            names.append(u"gjfrmindex"_s);
        return names;
    }
    int highlightLeft(WindowId id)
    {
        // Image5 is the highlight in the navigation bar; its left edge, in twips, tells which
        // navigation button it sits under.
        return ControlGeometry::twips(window(id)->navigationBar()->findChild<QWidget *>(u"Image5"_s)).left();
    }
    void pick(QComboBox *list, int row)
    {
        // Arrow keys pick from the list as a click into it would.
        const int steps = row - list->currentIndex();
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentIndex(), row);
    }

private Q_SLOTS:
    // The C locale makes decimal text such as 1.19 in compute read the same whatever the machine's
    // own locale is.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        m_messages.shown.clear();
        m_windows = std::make_unique<ProgramWindows>(DesktopServices{m_shell, m_messages, inertBrowsers()},
                                                     QString(), MainWindow::Start::LayoutOnly);
        // A do-nothing end action keeps the test process alive whatever the windows ask for.
        m_windows->setEndProcess([] {});
    }
    // Destroying the windows here lets the next init start with none of them made.
    void cleanup() { m_windows.reset(); }

    void firstMenuClickCreatesEveryToolWindow_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("floor tiles") << 1 << u"gjfrmdzjs"_s;
        QTest::newRow("floor boards") << 2 << u"gjfrmdbjs"_s;
    }
    // No tool window exists before the first menu click and all of them exist after it, yet only
    // the chosen one is on screen and the index has been hidden.
    void firstMenuClickCreatesEveryToolWindow()
    {
        QFETCH(int, entry);
        QFETCH(QString, shown);
        windows().show(WindowId::toolsIndex);
        for (WindowId id : WindowSet::toolWindows)
            QVERIFY(!windows().existing(id));
        clickMenuEntry(WindowId::toolsIndex, entry);
        for (WindowId id : WindowSet::toolWindows)
            QVERIFY(windows().existing(id));
        QCOMPARE(visibleToolWindows(), QStringList{shown});
    }

    void entriesAndTilesLeadToTheirTool_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // (From a calculator's menu to the other: test_accessibility's places.)
        const int index = int(WindowId::toolsIndex);
        QTest::newRow("index tile 2") << index << u"Picture2(1)"_s << u"gjfrmdzjs"_s;
        QTest::newRow("index tile 3") << index << u"Picture2(2)"_s << u"gjfrmdbjs"_s;
        // The last character of "menu 2" is read as the entry number, so this row clicks entry 2
        // of the curtains placeholder's menu.
        QTest::newRow("from a placeholder") << int(WindowId::curtains) << u"menu 2"_s << u"gjfrmdbjs"_s;
    }
    void entriesAndTilesLeadToTheirTool()
    {
        QFETCH(int, from);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        const auto start = WindowId(from);
        windows().show(start);
        // Rows naming "menu n" go through the tools menu; every other row names a tile on the
        // start window and clicks it directly.
        if (control.startsWith(u"menu"_s))
            clickMenuEntry(start, control.back().digitValue());
        else
            click(window(start)->control(control));
        QCOMPARE(visibleToolWindows(), QStringList{shown});
    }

    void onlyToolsTwoAndThreeCanBeReached()
    {
        windows().show(WindowId::toolsIndex);
        // Applied once here, after which every window's menu and the index tiles must show only
        // entries 1 and 2.
        m_windows->navigation().hidegjfrom();
        for (int id = int(WindowId::toolsIndex); id < windowCount; ++id) {
            FormWindow *w = window(WindowId(id));
            for (int entry = 0; entry < 6; ++entry) {
                QWidget *item = w->toolsMenu()->findChild<QWidget *>(u"Picture1(%1)"_s.arg(entry));
                // isVisibleTo is measured against the window itself, so the check holds even
                // though most of these windows are not on screen.
                QCOMPARE(item->isVisibleTo(w), entry == 1 || entry == 2);
            }
        }
        for (int tile = 0; tile < 6; ++tile)
            QCOMPARE(window(WindowId::toolsIndex)
                         ->control(u"Picture2(%1)"_s.arg(tile))
                         ->isVisibleTo(window(WindowId::toolsIndex)),
                     tile == 1 || tile == 2);
    }

    void outOfRangeNumbers()
    {
        windows().show(WindowId::toolsIndex);
        ToolsMenu *menu = window(WindowId::toolsIndex)->toolsMenu();
        // -1 and 6 fall outside entries 0 to 5: nothing is made, and the index stays as the only
        // visible window.
        menu->clickgjfrommeun(-1);
        menu->clickgjfrommeun(6);
        for (WindowId id : WindowSet::toolWindows)
            QVERIFY(!windows().existing(id));
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmindex"_s});
        // The first and the last entry, hidden as they are, are in range.
        menu->clickgjfrommeun(5);
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmcljs"_s});
        menu->clickgjfrommeun(0);
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmqzjs"_s});

        // Numbers 2 and 0 both leave no tool window visible, and 7 likewise shows nothing.
        m_windows->navigation().clickgjfrom(2);
        m_windows->navigation().clickgjfrom(0);
        QCOMPARE(visibleToolWindows(), QStringList());
        m_windows->navigation().clickgjfrom(7);
        QCOMPARE(visibleToolWindows(), QStringList());
        m_windows->navigation().clickgjfrom(4); // a placeholder: reachable only this way
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmbzjs"_s});
    }

    void highlights()
    {
        // The calculators are loaded without being shown, so each highlight is where that window's
        // load put it.
        m_windows->navigation().hidegjfrom();
        // The calculators move their highlight once, when loaded, even while hidden.
        QCOMPARE(highlightLeft(WindowId::floorBoards), tabLeft[1]);
        QCOMPARE(highlightLeft(WindowId::floorTiles), tabLeft[1]);
        QCOMPARE(highlightLeft(WindowId::wallTiles), tabLeft[0]);
    }

    void compute_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("inputs"); // room length, room width, piece width, piece length
        // The room values come first and the piece values in millimetres follow, as the size lists
        // show; a rejected input also keeps the typed result 07.
        QTest::addColumn<QString>("expected");   // empty: the message, result kept
        const int tiles = int(WindowId::floorTiles);
        const int boards = int(WindowId::floorBoards);
        QTest::newRow("tiles 5 x 4") << tiles << QStringList{u"5"_s, u"4"_s, u"600"_s, u"600"_s} << u"55"_s;
        // Piece width and length boxes must not be swapped: the order decides this count.
        QTest::newRow("boards, width divided first")
            << boards << QStringList{u"1.19"_s, u"3.51"_s, u"910"_s, u"153"_s} << u"29"_s;
        // An empty room is not an error: it yields 0 with no message.
        QTest::newRow("room 0") << tiles << QStringList{u"0"_s, u"4"_s, u"600"_s, u"600"_s} << u"0"_s;
        // Every row with an empty expected value, whether empty boxes, a zero piece size or a
        // negative room, must put up badInput exactly once.
        QTest::newRow("all empty") << tiles << QStringList{{}, {}, {}, {}} << QString();
        QTest::newRow("tile 0") << tiles << QStringList{u"5"_s, u"4"_s, u"0"_s, u"600"_s} << QString();
        QTest::newRow("board 0") << boards << QStringList{u"5"_s, u"4"_s, u"910"_s, u"0"_s} << QString();
        QTest::newRow("negative room")
            << tiles << QStringList{u"-5"_s, u"4"_s, u"600"_s, u"600"_s} << QString();
    }
    void compute()
    {
        QFETCH(int, tool);
        QFETCH(QStringList, inputs);
        QFETCH(QString, expected);
        const auto id = WindowId(tool);
        // The piece boxes are named dz... on the tiles window and db... on the boards window;
        // every other box name is shared.
        const QString piece = id == WindowId::floorTiles ? u"dz"_s : u"db"_s;
        windows().show(id);
        box(id, u"fjctxt"_s)->setText(inputs[0]);
        box(id, u"fjktxt"_s)->setText(inputs[1]);
        box(id, piece + u"ktxt"_s)->setText(inputs[2]);
        box(id, piece + u"ctxt"_s)->setText(inputs[3]);
        QTest::keyClicks(box(id, u"jsrstxt"_s), u"7"_s); // typing into the result is allowed
        // The top-left pixel of Label1 must be white before the calculate control is clicked.
        QCOMPARE(window(id)->control(u"Label1"_s)->grab().toImage().pixelColor(0, 0), QColor(Qt::white));
        click(window(id)->control(u"Picture2"_s));
        if (expected.isEmpty()) {
            QCOMPARE(m_messages.shown, QStringList{badInput});
            QCOMPARE(box(id, u"jsrstxt"_s)->text(), u"07"_s);
        } else {
            QCOMPARE(m_messages.shown, QStringList());
            QCOMPARE(box(id, u"jsrstxt"_s)->text(), expected);
        }
        // Calculating never rewrites the room length box.
        QCOMPARE(box(id, u"fjctxt"_s)->text(), inputs[0]);
    }

    void pickingASize_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("length");
        const int tiles = int(WindowId::floorTiles);
        const int boards = int(WindowId::floorBoards);
        // Every size, in the order listed.
        const QStringList tileSizes{u"300*300"_s, u"300*600"_s, u"450*450"_s,   u"600*600"_s,
                                    u"600*900"_s, u"800*800"_s, u"1000*1000"_s, u"1200*1200"_s};
        // Sizes are split at the asterisk, so 910*153 becomes width 910 and length 153 in the test
        // columns.
        const QStringList boardSizes{u"910*122"_s,  u"910*123"_s, u"910*125"_s, u"910*921"_s,
                                     u"700*2400"_s, u"910*153"_s, u"1210*165"_s};
        // Gives one row per size, named for example "tile 600*600", carrying its list row and the
        // expected width and length.
        for (const auto &[tool, sizes] : {std::pair{tiles, tileSizes}, std::pair{boards, boardSizes}}) {
            for (int row = 0; row < sizes.size(); ++row)
                QTest::addRow("%s %s", tool == tiles ? "tile" : "board", qPrintable(sizes[row]))
                    << tool << row << sizes[row].section(u'*', 0, 0) << sizes[row].section(u'*', 1);
        }
    }
    void pickingASize()
    {
        QFETCH(int, tool);
        QFETCH(int, row);
        QFETCH(QString, width);
        QFETCH(QString, length);
        const auto id = WindowId(tool);
        const QString piece = id == WindowId::floorTiles ? u"dz"_s : u"db"_s;
        windows().show(id);
        // Text typed into the width box beforehand must be replaced by the picked size.
        box(id, piece + u"ktxt"_s)->setText(u"typed"_s);
        box(id, u"fjctxt"_s)->setText(u"5"_s);
        pick(control<QComboBox>(id, u"guigelist"_s), row);
        QCOMPARE(box(id, piece + u"ktxt"_s)->text(), width);
        QCOMPARE(box(id, piece + u"ctxt"_s)->text(), length);
        // Picking a size leaves the room length alone and resets the result to 0.
        QCOMPARE(box(id, u"fjctxt"_s)->text(), u"5"_s);
        QCOMPARE(box(id, u"jsrstxt"_s)->text(), u"0"_s);
    }

    void inputsSurviveAVisitElsewhere()
    {
        windows().show(WindowId::floorTiles);
        box(WindowId::floorTiles, u"fjctxt"_s)->setText(u"5"_s);
        box(WindowId::floorTiles, u"fjktxt"_s)->setText(u"4"_s);
        // Row 3 is 600*600; with a 5 x 4 room this computes 55, as in compute's first row.
        pick(control<QComboBox>(WindowId::floorTiles, u"guigelist"_s), 3);
        click(window(WindowId::floorTiles)->control(u"Picture2"_s));
        // The round trip to floor boards and back must keep the result, the width and the list
        // choice on the tiles window.
        clickMenuEntry(WindowId::floorTiles, 2);
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmdbjs"_s});
        clickMenuEntry(WindowId::floorBoards, 1);
        QCOMPARE(visibleToolWindows(), QStringList{u"gjfrmdzjs"_s});
        QCOMPARE(box(WindowId::floorTiles, u"jsrstxt"_s)->text(), u"55"_s);
        QCOMPARE(box(WindowId::floorTiles, u"dzktxt"_s)->text(), u"600"_s);
        QCOMPARE(control<QComboBox>(WindowId::floorTiles, u"guigelist"_s)->currentText(), u"600*600"_s);
    }

    void focusOrder_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("tiles") << int(WindowId::floorTiles)
                               << QStringList{u"fjctxt"_s,    u"dzctxt"_s, u"fjktxt"_s,
                                              u"guigelist"_s, u"dzktxt"_s, u"jsrstxt"_s};
        QTest::newRow("boards") << int(WindowId::floorBoards)
                                << QStringList{u"dbktxt"_s, u"guigelist"_s, u"fjktxt"_s,
                                               u"dbctxt"_s, u"fjctxt"_s,    u"jsrstxt"_s};
    }
    void focusOrder()
    {
        QFETCH(int, tool);
        QFETCH(QStringList, order);
        FormWindow *w = window(WindowId(tool));
        QWidget *first = w->control(order.first());
        QStringList seen;
        // Walks the focus chain from the first control, keeping the listed names in the order they
        // are first met and skipping every other widget.
        QWidget *widget = first;
        do {
            if (order.contains(widget->objectName()) && !seen.contains(widget->objectName()))
                seen.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != first && seen.size() < order.size());
        QCOMPARE(seen, order);
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, using the _data
// slots to supply rows.
QTEST_MAIN(TestToolWindows)
#include "test_toolwindows.moc"
