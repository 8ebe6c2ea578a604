/*
 * These tests drive the quote window as a user would, with keys and clicks, over a small region
 * list. They check the cascading province, city and district boxes, which room fields are enabled,
 * and the address opened on submission or the message shown when a check fails. init builds a
 * fresh window set for each test, shows and activates the window, then calls tick() once to fill
 * the province box; cleanup destroys the set. The recording shell and messages outlive each test
 * and are emptied in init. The helpers pick and type separate choosing an entry from typing text,
 * because the window reacts only to choosing.
 */
#include "app/ProgramWindows.h"
#include "app/WindowSet.h"
#include "app/core/AppTexts.h"
#include "controls/PictureBox.h"
#include "platform/InertBrowser.h"
#include "platform/RecordingMessages.h"
#include "platform/RecordingShell.h"
#include "quote/MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A list of "code|name" entries. Its nine entries match cityarray's size in tickListsProvinces.
// The tests show 110000, 120000 and 710000 as provinces, 110100 under 110000, 110101 and 110102
// under 110100, and no cities under 710000.
const QString regionLine =
    u"110000|北京市,110100|市辖区,110101|东城区,110102|西城区,120000|天津市,120100|市辖区,"
    "120101|和平区,110228|密云县,710000|台湾省"_s;

// Key presses carrying any text, Chinese included.
void typeText(QWidget *widget, const QString &text)
{
    // Each character is sent as one click whose text is that character and whose key is
    // Key_unknown, so Chinese text arrives without any input method.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Returns the item texts in order, or an empty list for an empty box; the edit text is not
// included.
QStringList itemsOf(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}
} // namespace

class TestMainWindowQuote : public QObject
{
    Q_OBJECT

private:
    RecordingShell m_shell;
    RecordingMessages m_messages;
    std::unique_ptr<ProgramWindows> m_windows;
    // Points into m_windows, so it is set in init and cleared in cleanup together with the window
    // set.
    MainWindow *m_main = nullptr;

    QComboBox *combo(const char16_t *name) const
    {
        return m_main->control<QComboBox>(QString::fromUtf16(name));
    }
    QLineEdit *edit(const char16_t *name) const
    {
        return m_main->control<QLineEdit>(QString::fromUtf16(name));
    }

    // A pick with the keyboard: the arrow key moves onto the entry.
    void pick(QComboBox *box, const QString &entry)
    {
        // The entry is selected by its index minus one and then a Down key press, so the change
        // comes from a key. For example, picking 120000|天津市 in city1 (index 1) sets index 0 and
        // then presses Down.
        const int index = box->findText(entry, Qt::MatchExactly);
        QVERIFY2(index >= 0, qPrintable(entry));
        box->setCurrentIndex(index - 1);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), entry);
    }

    // Typing into the edit part, then Return and leaving the box.
    void type(QComboBox *box, const QString &text)
    {
        // The text is selected first so that typing replaces it. After Return, focus moves to
        // chenghutext so the box also loses focus; typingRefillsNothing checks that neither step
        // counts as a pick.
        box->setFocus();
        box->lineEdit()->selectAll();
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        edit(u"chenghutext")->setFocus();
        QCOMPARE(box->currentText(), text);
    }

private Q_SLOTS:
    void init()
    {
        m_shell.opened.clear();
        m_messages.shown.clear();
        m_windows = std::make_unique<ProgramWindows>(DesktopServices{m_shell, m_messages, inertBrowsers()},
                                                     regionLine, MainWindow::Start::LayoutOnly);
        // An empty function, so anything the windows call to end the program ends nothing while
        // the tests run.
        m_windows->setEndProcess([] {});
        m_main = qobject_cast<MainWindow *>(m_windows->window(WindowId::quote));
        QVERIFY(m_main);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        m_main->tick();
    }
    void cleanup()
    {
        m_windows.reset();
        m_main = nullptr;
    }

    void tickListsProvinces()
    {
        QCOMPARE(itemsOf(combo(u"city1")),
                 (QStringList{u"110000|北京市"_s, u"120000|天津市"_s, u"710000|台湾省"_s}));
        // "请选择" is the edit text although it is not among the items.
        QCOMPARE(combo(u"city1")->currentText(), u"请选择"_s);
        QCOMPARE(combo(u"city2")->count(), 0);
        QCOMPARE(combo(u"city2")->currentText(), u"请选择"_s);
        QVERIFY(m_main->control(u"WebBrowser2"_s)->isHidden());
        // Holds all nine region entries, not only the three provinces.
        QCOMPARE(m_main->cityarray().size(), 9);
    }

    // Picks in turn, each "box=entry": the city and district lists they leave.
    void cascade_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QStringList>("districts");
        const QString beijing = u"city1=110000|北京市"_s, itsCity = u"city2=110100|市辖区"_s;
        const QStringList beijingCities{u"请选择"_s, u"110100|市辖区"_s};
        QTest::newRow("a province") << QStringList{beijing} << beijingCities << u"请选择"_s << QStringList();
        QTest::newRow("its city") << QStringList{beijing, itsCity} << beijingCities << u"110100|市辖区"_s
                                  << QStringList{u"请选择"_s, u"110101|东城区"_s, u"110102|西城区"_s};
        QTest::newRow("another province")
            << QStringList{beijing, itsCity, u"city1=120000|天津市"_s}
            << QStringList{u"请选择"_s, u"120100|市辖区"_s} << u"请选择"_s << QStringList();
        // The city box keeps only "请选择" and its current text is empty.
        QTest::newRow("province without cities") << QStringList{u"city1=710000|台湾省"_s}
                                                 << QStringList{u"请选择"_s} << QString() << QStringList();
        // Choosing "请选择" again in city2 leaves city3 holding "请选择" alone.
        QTest::newRow("please choose again") << QStringList{beijing, itsCity, u"city2=请选择"_s}
                                             << beijingCities << u"请选择"_s << QStringList{u"请选择"_s};
    }
    void cascade()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, cities);
        QFETCH(QString, city);
        QFETCH(QStringList, districts);
        // Each pick is split at its first '='; the name before it selects the box.
        for (const QString &p : picks)
            pick(m_main->control<QComboBox>(p.section(u'=', 0, 0)), p.section(u'=', 1));
        QCOMPARE(itemsOf(combo(u"city2")), cities);
        QCOMPARE(combo(u"city2")->currentText(), city);
        QCOMPARE(itemsOf(combo(u"city3")), districts);
        QCOMPARE(combo(u"city3")->currentText(), u"请选择"_s);
    }

    void pickWithTheMouse()
    {
        QComboBox *city1 = combo(u"city1");
        city1->showPopup();
        QAbstractItemView *view = city1->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        // Row 1 of city1 is 120000|天津市.
        const QRect item = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // QTRY_VERIFY waits until the popup has closed after the click.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(city1->currentText(), u"120000|天津市"_s);
        QCOMPARE(itemsOf(combo(u"city2")), (QStringList{u"请选择"_s, u"120100|市辖区"_s}));
    }

    void typingRefillsNothing()
    {
        pick(combo(u"city1"), u"110000|北京市"_s);
        // city2 still lists Beijing's cities after the typed province, which shows that typing
        // refilled nothing.
        type(combo(u"city1"), u"120000|天津市"_s);
        QCOMPARE(itemsOf(combo(u"city2")), (QStringList{u"请选择"_s, u"110100|市辖区"_s}));

        // A programmatic change followed by a focus change is no pick either.
        combo(u"city2")->setFocus();
        combo(u"city2")->setEditText(u"110100|市辖区"_s);
        edit(u"Text8")->setFocus();
        QCOMPARE(combo(u"city3")->count(), 0);

        // The districts follow the typed province text: Tianjin's under Beijing's city code.
        pick(combo(u"city2"), u"110100|市辖区"_s);
        QCOMPARE(itemsOf(combo(u"city3")), (QStringList{u"请选择"_s, u"120101|和平区"_s}));
    }

    void roomFields()
    {
        QLineEdit *living = edit(u"Text2"), *dining = edit(u"Text3"), *bedroom = edit(u"Text4");
        // All three room fields start disabled.
        QVERIFY(!living->isEnabled() && !dining->isEnabled() && !bedroom->isEnabled());
        pick(combo(u"Combo6"), u"三房一厅"_s);
        QVERIFY(living->isEnabled() && !dining->isEnabled() && bedroom->isEnabled());
        pick(combo(u"Combo6"), u"二房二厅"_s);
        QVERIFY(living->isEnabled() && dining->isEnabled() && bedroom->isEnabled());
        dining->setText(u"9"_s);
        // Going back to a layout without a second hall disables the dining field but keeps its 9;
        // living keeps its default 0.
        pick(combo(u"Combo6"), u"二房一厅"_s);
        QVERIFY(!dining->isEnabled());
        QCOMPARE(dining->text(), u"9"_s);
        QCOMPARE(living->text(), u"0"_s);

        // Typing a layout changes no field's state: dining stays disabled.
        type(combo(u"Combo6"), u"二房二厅"_s);
        QVERIFY(!dining->isEnabled());

        QVERIFY(!edit(u"Text6")->isEnabled());
        pick(combo(u"Combo4"), u"一间"_s);
        QVERIFY(edit(u"Text6")->isEnabled());
        // Typing "请选择" leaves Text6 enabled, since only picks change the fields.
        type(combo(u"Combo4"), u"请选择"_s);
        QVERIFY(edit(u"Text6")->isEnabled());

        QVERIFY(!edit(u"Text7")->isEnabled());
        pick(combo(u"Combo5"), u"四间"_s);
        QVERIFY(edit(u"Text7")->isEnabled());
        QVERIFY(edit(u"Text5")->isEnabled());
    }

    void submission()
    {
        pick(combo(u"city1"), u"110000|北京市"_s);
        pick(combo(u"city2"), u"110100|市辖区"_s);
        pick(combo(u"city3"), u"110101|东城区"_s);
        pick(combo(u"Combo6"), u"二房一厅"_s);
        pick(combo(u"Combo5"), u"二间"_s);
        edit(u"Text2")->setText(u"30"_s);
        edit(u"Text3")->setText(u"7"_s); // disabled, still sent
        // Sent as bomarea1=12.5, while the field itself keeps its original text (see below).
        edit(u"Text4")->setText(u" 12.50 "_s);
        m_main->control<QRadioButton>(u"Option4"_s)->click();
        m_main->control<QRadioButton>(u"Option8"_s)->click();
        QTest::keyClicks(edit(u"Text8"), u"13912345678"_s);
        // Typed as key text, so the Chinese character goes through the same input path as a
        // user's.
        typeText(edit(u"chenghutext"), u"李"_s);

        QWidget *button = m_main->control(u"Image5"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_messages.shown, QStringList());
        // cit1 to cit3 carry the picked codes, fengge=4 comes from Option4 and dc=3 from Option8
        // (grade 3, as the loop below shows). The Chinese names are sent percent-encoded.
        QCOMPARE(m_shell.opened,
                 QStringList{AppTexts::webUrl(
                     u"/AutoPrice.action?bom1=2&bom2=1&bom3=0&bom4=1&bom5=2&bom6=0&bomarea2=30&bomarea3=7&"
                     "bomarea1=12.5&bomarea4=0&bomarea5=0&bomarea6=0&pho=13912345678&cit1=110000&cit2=110100&"
                     "cit3=110101&dc=3&findman3=2&kongzhi=tijiao&findman=2&fengge=4&"
                     "sumcityname=%B1%B1%BE%A9%CA%D0%CA%D0%CF%BD%C7%F8%B6%AB%B3%C7%C7%F8&xingshi=%C0%EE"_s)});
        // A successful submission empties only the mobile number; the other fields and the picks
        // stay as they were.
        QCOMPARE(edit(u"Text8")->text(), QString());
        QCOMPARE(edit(u"Text4")->text(), u" 12.50 "_s);
        QCOMPARE(edit(u"chenghutext")->text(), u"李"_s);
        QCOMPARE(combo(u"city3")->currentText(), u"110101|东城区"_s);

        // Right after success the emptied mobile number fails.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_messages.shown, QStringList{u"请录入正确的：电话号码"_s});
        QCOMPARE(m_shell.opened.size(), 1);

        // Each style and each grade sends its own number.
        for (int style = 1; style <= 5; ++style) {
            // Grades cycle 1, 2, 3, 1, 2. For example, style 4 clicks Option4 and Option6 and
            // expects fengge=4 and dc=1.
            const int grade = (style - 1) % 3 + 1;
            m_main->control<QRadioButton>(u"Option%1"_s.arg(style))->click();
            m_main->control<QRadioButton>(u"Option%1"_s.arg(5 + grade))->click();
            edit(u"Text8")->setText(u"13912345678"_s);
            QTest::mouseClick(button, Qt::LeftButton);
            // The first address was opened earlier, so after this loop's nth submission there are
            // n + 1.
            QCOMPARE(m_shell.opened.size(), style + 1);
            QVERIFY(m_shell.opened.last().contains(u"&dc=%1&"_s.arg(grade)));
            QVERIFY(m_shell.opened.last().contains(u"&fengge=%1&"_s.arg(style)));
        }
    }

    void failedCheckChangesNothing_data()
    {
        QTest::addColumn<QString>("kitchen");
        QTest::addColumn<QString>("message");
        // With every field at its default, the first failing check is the form of address. The
        // other row fills the region and a form of address, so the kitchen area "abc" is what gets
        // reported.
        QTest::newRow("defaults name the form of address") << u"0"_s << u"请录入正确的：称呼"_s;
        QTest::newRow("bad kitchen area") << u"abc"_s << u"请录入正确的：厨房面积"_s;
    }
    void failedCheckChangesNothing()
    {
        QFETCH(QString, kitchen);
        QFETCH(QString, message);
        if (kitchen != u"0"_s) {
            pick(combo(u"city1"), u"110000|北京市"_s);
            pick(combo(u"city2"), u"110100|市辖区"_s);
            pick(combo(u"city3"), u"110101|东城区"_s);
            edit(u"chenghutext")->setText(u"王"_s);
            edit(u"Text5")->setText(kitchen);
        }
        edit(u"Text8")->setText(u"13912345678"_s);
        QTest::mouseClick(m_main->control(u"Image5"_s), Qt::LeftButton);
        QCOMPARE(m_messages.shown, QStringList{message});
        QVERIFY(m_shell.opened.isEmpty());
        // A failed check keeps the mobile number, unlike a successful submission.
        QCOMPARE(edit(u"Text8")->text(), u"13912345678"_s);
    }
};

QTEST_MAIN(TestMainWindowQuote)
#include "test_mainwindow_quote.moc"
