// News pages a hostile or broken site may serve: huge element lists, huge
// values, markup and links that must not reach the desktop. The panel takes
// ten headlines at once, shows them as plain text and opens only web links.
#include "app/EngineEnvironment.h"
#include "app/ProgramWindows.h"
#include "app/WindowSet.h"
#include "app/core/AppTexts.h"
#include "controls/CaptionLabel.h"
#include "fakes/LocalPageServer.h"
#include "fakes/NewsPage.h"
#include "platform/InertBrowser.h"
#include "platform/RecordingMessages.h"
#include "platform/RecordingShell.h"
#include "platform/webengine/WebEngineBrowser.h"
#include "quote/MainWindow.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;
using NewsPage::input;
using NewsPage::newsLabel;
using NewsPage::newsTexts;

namespace {
// Limit in milliseconds for each measured stage: getnews, the paint after it, and grabbing a long
// caption. Each stage is checked on its own, so one test may take up to twice this in all.
constexpr qint64 boundMs = 3000;

// Every page here closes with this element. The engine tests treat a snapshot as complete only
// once its last element carries this value.
DomElement endMarker()
{
    return input(u"end"_s, u"已结束"_s);
}

// Both ends are inclusive: headlines(2, 10) gives the nine strings 第2条 to 第10条, and a start past
// the end gives an empty list.
QStringList headlines(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out.append(u"第%1条"_s.arg(n));
    return out;
}

// A page of 10 000 headlines "第n条" linking to http://h/n, the first with
// the value given, and the end marker.
QByteArray bigNewsPage(const QByteArray &first)
{
    // The charset declaration makes the engine read the headline bytes as UTF-8.
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>";
    // Each entry is a hidden input: its name is newsN, its value is the headline and its mysrc
    // attribute is the link. The first value is inserted unescaped, so it must not contain a
    // double quote.
    for (int n = 1; n <= 10000; ++n)
        page += "<input type=\"hidden\" name=\"news" + QByteArray::number(n) + "\" value=\"" +
                (n == 1 ? first : "第" + QByteArray::number(n) + "条") + "\" mysrc=\"http://h/" +
                QByteArray::number(n) + "\">";
    // The end marker comes after all 10 000 entries, so a snapshot whose last element has this
    // value holds the whole page.
    return page + "<input type=\"hidden\" name=\"end\" value=\"已结束\"></body></html>";
}

// The largest pause of the event loop while the condition is awaited.
class StallMeter
{
public:
    // The timer fires only when the event loop runs. Each firing records the gap since the
    // previous one, so a blocked loop shows up as a large gap. With firings at 5, 10 and 900 ms,
    // the worst gap is 890 ms. Measuring runs from construction until the value is read.
    StallMeter()
    {
        // The 5 ms interval sets the resolution: pauses shorter than about this go unseen.
        m_timer.setInterval(5);
        // The timer is the context object, so the lambda is dropped together with the meter that
        // owns it.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this] { m_worst = std::max(m_worst, m_clock.restart()); });
        // The clock starts before the timer, so the first gap counts from construction.
        m_clock.start();
        m_timer.start();
    }
    // Stays 0 until the timer has fired once.
    qint64 worstMs() const { return m_worst; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};
} // namespace

class TestHostileNews : public QObject
{
    Q_OBJECT

public:
    // The engine set up as the program sets it up.
    static void initMain() { prepareEngineEnvironment(); }

private:
    // Records the links the window asks to open. init clears it, so each row sees only its own
    // clicks.
    RecordingShell m_shell;
    RecordingMessages m_messages;

    // A shown main window whose news browser serves the document.
    std::unique_ptr<MainWindow> inertMain(const DomSnapshot &document)
    {
        // The window gets inert browsers, no region text and layout only, so no page loads.
        auto w = std::make_unique<MainWindow>(DesktopServices{m_shell, m_messages, inertBrowsers()},
                                              QString(), MainWindow::Start::LayoutOnly);
        // The cast holds because inertBrowsers() supplies this browser. The document must be set
        // before getnews reads it.
        static_cast<InertBrowser *>(w->browser(u"WebBrowser1"_s))->setDocument(document);
        w->show();
        // QVERIFY returns void and cannot be used in a function that returns a value, so a failure
        // here aborts the run.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("main window not exposed");
        return w;
    }

    DesktopServices webServices()
    {
        // The factory makes a real WebEngineBrowser for each browser the window asks for, so
        // snapshots come from an actual page.
        return {m_shell, m_messages,
                [](QWidget *parent) { return std::make_unique<WebEngineBrowser>(parent); }};
    }

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row.
    void init() { m_shell.opened.clear(); }

    void hugeDocument_data()
    {
        QTest::addColumn<DomSnapshot>("document");
        QTest::addColumn<QStringList>("expected");

        // This row has more entries than the panel uses: only the first ten headlines are
        // expected.
        DomSnapshot many;
        for (int n = 1; n <= 10000; ++n)
            many.append(input(u"news%1"_s.arg(n), u"第%1条"_s.arg(n), u"http://h/%1"_s.arg(n)));
        many.append(endMarker());
        QTest::newRow("10 000 entries") << many << headlines(1, 10);

        // In reverse order and without the end marker, only 第1条 is expected. The other nine labels
        // keep their default text.
        DomSnapshot late;
        for (int n = 10000; n >= 1; --n)
            late.append(input(u"news%1"_s.arg(n), u"第%1条"_s.arg(n)));
        QTest::newRow("10 000 entries backwards, no end marker") << late << headlines(1, 1);

        // Near misses of "news1": a DIV, a leading zero, a blank, a prefix.
        const QString nearMisses[] = {u"news1"_s, u"news01"_s, u"news 1"_s, u"xnews1"_s};
        // Row 0 is a DIV with the exact name news1. Rows 1 to 3 are INPUTs with news01, "news 1"
        // and xnews1. So the only real entry is the one appended after the loop.
        DomSnapshot noise;
        for (int n = 0; n < 10000; ++n)
            noise.append({n % 4 ? u"INPUT"_s : u"DIV"_s, nearMisses[n % 4], u"噪声"_s, {}});
        noise.append(input(u"news1"_s, u"第1条"_s));
        QTest::newRow("10 000 elements before the first entry") << noise << headlines(1, 1);

        // 1 048 576 characters, used both as the value and inside the link.
        const QString megabyte(1024 * 1024, u'长');
        DomSnapshot big;
        for (int n = 1; n <= 10; ++n)
            big.append(input(u"news%1"_s.arg(n), megabyte, u"http://h/"_s + megabyte));
        QTest::newRow("ten values and links of 1 MB") << big << QStringList(10, megabyte);
    }
    void hugeDocument()
    {
        QFETCH(DomSnapshot, document);
        QFETCH(QStringList, expected);
        auto w = inertMain(document);
        QElapsedTimer clock;
        clock.start();
        // Only getnews is timed here. restart() returns its time and starts measuring the paint.
        w->getnews();
        const qint64 walk = clock.restart();
        // The panel paints its headlines, whatever their length.
        w->repaint();
        QCoreApplication::processEvents();
        const qint64 paint = clock.elapsed();
        qInfo("getnews %lld ms, paint %lld ms", walk, paint);
        QVERIFY2(walk < boundMs && paint < boundMs, "the news panel must not hang on a big page");
        QStringList texts = newsTexts(*w);
        // Labels past the expected headlines must keep their default text. For the backwards row,
        // that means nine times Label21.
        QCOMPARE(texts.mid(0, expected.size()), expected);
        QCOMPARE(texts.mid(expected.size()), QStringList(10 - expected.size(), u"Label21"_s));
    }

    // A caption of megabytes shows exactly what its visible start shows.
    void longCaptionPaintsItsStart_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("one line") << u"长"_s.repeated(1024 * 1024);
        QTest::newRow("lines") << u"第一行\n第二行\n"_s + u"x"_s.repeated(1024 * 1024);
        QTest::newRow("long lines") << (QString(5000, u'甲') + u'\n').repeated(200);
        QTest::newRow("long lines after a line end")
            << u"\n"_s + (QString(5000, u'甲') + u'\n').repeated(200);
        // Four million lines of two characters each, about eight million characters in all.
        QTest::newRow("many short lines") << u"行\n"_s.repeated(4 * 1024 * 1024);
    }
    void longCaptionPaintsItsStart()
    {
        QFETCH(QString, caption);
        auto w = inertMain(DomSnapshot{input(u"news1"_s, caption), endMarker()});
        w->getnews();
        CaptionLabel *label = newsLabel(*w, 0);
        // The label holds the whole caption unchanged; only its painting is cut.
        QCOMPARE(label->text(), caption);
        // Four times the height makes room for several lines, so the check covers more than the
        // first line.
        label->resize(label->width(), 4 * label->height()); // room for several lines
        // The reference shares the label's parent and geometry, so it paints with the same font
        // and size.
        CaptionLabel start(label->parentWidget());
        start.setGeometry(label->geometry());
        // The reference keeps the start of each of the first lines.
        QStringList lines = caption.first(20000).split(u'\n');
        for (QString &line : lines)
            line.truncate(300);
        // The reference holds at most five lines of at most 300 characters. The pixel comparison
        // relies on the enlarged label showing no more than that.
        start.setText(lines.mid(0, 5).join(u'\n'));
        QElapsedTimer clock;
        clock.start();
        const QImage shown = label->grab().toImage();
        QVERIFY(clock.elapsed() < boundMs);
        // Equal images mean the huge label paints exactly its visible start.
        QCOMPARE(shown, start.grab().toImage());
    }

    void hostileHeadline_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("link");
        // Only rows whose link is the web address from AppTexts are expected to open.
        QTest::addColumn<bool>("opens");
        const QString web = AppTexts::webUrl(u"/n/1.html"_s);
        // Markup rows must appear verbatim as text, with nothing interpreted.
        QTest::newRow("markup") << u"<script>alert(1)</script><b>粗</b><a href='file:///etc'>x</a>"_s << web
                                << true;
        QTest::newRow("rich text marker") << u"<qt><img src=\"file:///etc/passwd\">"_s << web << true;
        QTest::newRow("entities and controls") << u"&lt;&#0;\u202E\t\r\n"_s << web << true;
        // Each of these links must be refused as a whole: a scheme other than http, a leading
        // blank or control character, no host, or no scheme at all.
        QTest::newRow("file link") << u"本地"_s << u"file:///etc/passwd"_s << false;
        QTest::newRow("javascript link") << u"脚本"_s << u"javascript:alert(document.cookie)"_s << false;
        QTest::newRow("javascript in capitals") << u"脚本"_s << u"JavaScript:void(0)"_s << false;
        QTest::newRow("blank before the scheme") << u"空格"_s << u" http://h/1"_s << false;
        QTest::newRow("control before the scheme") << u"控制"_s << u"\u0001http://h/1"_s << false;
        QTest::newRow("no host") << u"无主机"_s << u"http:///etc/passwd"_s << false;
        QTest::newRow("data link") << u"数据"_s << u"data:text/html,<script>1</script>"_s << false;
        QTest::newRow("path only") << u"路径"_s << u"/usr/bin/xterm"_s << false;
    }
    void hostileHeadline()
    {
        QFETCH(QString, value);
        QFETCH(QString, link);
        QFETCH(bool, opens);
        auto w = inertMain(DomSnapshot{input(u"news1"_s, value, link), endMarker()});
        w->getnews();
        CaptionLabel *label = newsLabel(*w, 0);
        // Plain text keeps tags, entities and rich-text markers from being interpreted.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), value);
        QTest::mouseClick(label, Qt::LeftButton);
        // A click opens either the exact link or nothing; the shell records the result.
        QCOMPARE(m_shell.opened, opens ? QStringList{link} : QStringList{});
    }

    // The real engine with a page of 10 000 entries and one value of 1 MB:
    // the snapshot arrives, the walk takes ten entries at once, and the
    // snapshots do not hold up the user interface.
    void bigPageThroughTheEngine()
    {
        LocalPageServer server;
        // A 1 MB first value makes the snapshot itself large.
        server.setPage(u"/softnews.html"_s, bigNewsPage(QByteArray(1024 * 1024, 'v')));

        MainWindow w(webServices(), QString(), MainWindow::Start::LayoutOnly);
        Browser *news = w.browser(u"WebBrowser1"_s);
        // The spy is attached before navigating, so the load signal cannot be missed.
        QSignalSpy finished(qobject_cast<QWebEngineView *>(news->widget()), &QWebEngineView::loadFinished);
        // The meter starts before navigation, so it covers loading, snapshotting and getnews.
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        news->navigate(server.url(u"/softnews.html"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        // A finished load alone does not guarantee a snapshot. The test waits until a snapshot
        // exists and ends with the end marker.
        const auto complete = [news] {
            const std::optional<DomSnapshot> document = news->document();
            return document && !document->isEmpty() && document->last().value == u"已结束"_s;
        };
        QTRY_VERIFY_WITH_TIMEOUT(complete(), 10000);
        const qint64 arrived = clock.elapsed();

        clock.restart();
        w.getnews();
        const qint64 walk = clock.elapsed();
        qInfo("page loaded and snapshot complete after %lld ms, getnews %lld ms, longest pause %lld ms",
              arrived, walk, stalls.worstMs());
        // Reading ten entries from a ready snapshot must take well under the general bound.
        QVERIFY2(walk < 500, "getnews must take the ten entries at once");
        QStringList expected{QString(1024 * 1024, u'v')};
        expected += headlines(2, 10);
        QCOMPARE(newsTexts(w), expected);
        // The tenth link belongs to the tenth entry, so links stay paired with their headlines.
        QCOMPARE(w.newsurl().at(9), u"http://h/10"_s);
        QVERIFY2(stalls.worstMs() < 1000, "taking snapshots must not hold up the user interface");
    }

    // A big page that starts to change its DOM all the time: the snapshots
    // follow it and leave the user interface free to respond.
    void restlessBigPage()
    {
        LocalPageServer server;
        server.setPage(u"/restless.html"_s, bigNewsPage("第1条"));

        MainWindow w(webServices(), QString(), MainWindow::Start::LayoutOnly);
        Browser *news = w.browser(u"WebBrowser1"_s);
        auto *view = qobject_cast<QWebEngineView *>(news->widget());
        QSignalSpy finished(view, &QWebEngineView::loadFinished);
        news->navigate(server.url(u"/restless.html"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        // The page has 10 000 inputs plus the end marker and document elements. A snapshot of more
        // than 10 000 elements therefore holds the page.
        QTRY_VERIFY_WITH_TIMEOUT(news->document() && news->document()->size() > 10000, 10000);

        // How often a 5 ms timer runs in two seconds: first on the quiet
        // page, then while the page changes every 10 ms.
        const auto ticksIn2s = [this] {
            int ticks = 0;
            QTimer counter;
            counter.setInterval(5);
            connect(&counter, &QTimer::timeout, this, [&ticks] { ++ticks; });
            counter.start();
            QTest::qWait(2000);
            return ticks;
        };
        const int quiet = ticksIn2s();
        // From here the page changes an attribute of its body every 10 ms.
        view->page()->runJavaScript(
            u"setInterval(function () { document.body.setAttribute('data-t', Date.now()); }, 10);"_s);
        // Created after the script starts, so it measures only the restless period.
        StallMeter stalls;
        const int restless = ticksIn2s();
        qInfo("timer ticks in 2 s: %d quiet, %d restless; longest pause %lld ms", quiet, restless,
              stalls.worstMs());

        const std::optional<DomSnapshot> document = news->document();
        // A body with data-t shows that snapshots were taken after the changes began.
        const auto body = std::find_if(document->cbegin(), document->cend(),
                                       [](const DomElement &e) { return e.tagName == "BODY"_L1; });
        QVERIFY2(body != document->cend() && !body->attribute(u"data-t"_s).isEmpty(),
                 "the snapshot stood still");
        w.getnews();
        QCOMPARE(newsTexts(w), headlines(1, 10));
        QVERIFY2(stalls.worstMs() < 1000, "a snapshot held up the user interface");
        // The UI must keep over half its quiet rate: with 380 quiet ticks, restless must exceed
        // 190.
        QVERIFY2(restless * 2 > quiet, "snapshots keep the user interface busy");
    }
};

// QTEST_MAIN calls initMain before creating the application object, so the engine environment is
// prepared before any engine starts.
QTEST_MAIN(TestHostileNews)
#include "test_hostilenews.moc"
