/*
 * Tests the embedded web browser against a LocalPageServer. It covers the engine's environment and
 * message filter, set up as the program sets them up, and the news reader that takes hidden INPUT
 * values from a page's DOM snapshot. It also covers pages that are slow, change after loading,
 * fail, are replaced or are destroyed mid-load, and how links and hiding behave. Browsers come
 * either from a MainWindow given webServices, whose factory makes a WebEngineBrowser, or are made
 * directly on a parent widget. Since the engine works asynchronously, most checks poll with QTRY
 * macros. Strings written by script callbacks are declared before the browser so that late answers
 * still land in live variables.
 */
#include "app/EngineEnvironment.h"
#include "controls/CaptionLabel.h"
#include "fakes/LocalPageServer.h"
#include "platform/DeferredWebBrowser.h"
#include "platform/RecordingMessages.h"
#include "platform/RecordingShell.h"
#include "platform/webengine/WebEngineBrowser.h"
#include "quote/MainWindow.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The INPUT named name in a document, if any.
std::optional<DomElement> input(const std::optional<DomSnapshot> &document, const QString &name)
{
    // Returns a copy of the first element whose tag is exactly "INPUT" and whose name equals the
    // given name as compared by QString; it returns nullopt when there is no snapshot yet or no
    // element matches.
    if (document) {
        for (const DomElement &e : *document) {
            if (e.tagName == "INPUT"_L1 && e.name == name)
                return e;
        }
    }
    return std::nullopt;
}

QWebEngineView *viewOf(Browser *browser)
{
    // Gives null when the browser's widget is not a QWebEngineView.
    return qobject_cast<QWebEngineView *>(browser->widget());
}

QStringList newsTexts(const MainWindow &w)
{
    // Reads the ten CaptionLabels news(0) to news(9); a label with no news text keeps its own
    // text, Label21.
    QStringList texts;
    for (int i = 0; i < 10; ++i)
        texts.append(w.control<CaptionLabel>(u"news(%1)"_s.arg(i))->text());
    return texts;
}

// With a zero body margin and every link 100 pixels tall, the first link covers y 0 to 99 and the
// second y 100 to 199; linksStayInsideTheBrowser clicks at y 50 and 150 for this reason.
const QByteArray head = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title>"
                        "<style>body{margin:0} a{display:block;height:100px}</style></head><body>";
} // namespace

// Receives what would have gone to the desktop for a test scheme.
class DesktopRecorder : public QObject
{
    Q_OBJECT
public:
    // QDesktopServices calls this through the method name "open" given to setUrlHandler, so it has
    // to stay invokable by name.
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url.toString()); }
    QStringList opened;
};

class TestWebBrowser : public QObject
{
    Q_OBJECT

public:
    // The engine set up as the program sets it up.
    // The program's message filter, with a recorder for what it passes on.
    static inline QtMessageHandler s_filter = nullptr;
    // Collects each text that reaches the recorder installed first in initMain, which is also
    // where the filter sends whatever it lets through.
    static inline QStringList s_passedOn;
    // QTest calls initMain before the application object exists, the same early point at which the
    // program prepares the engine.
    static void initMain()
    {
        qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { s_passedOn.append(text); });
        prepareEngineEnvironment();
        // qInstallMessageHandler returns the handler it replaces, so installing null and then
        // reinstalling the result reads out the filter left by prepareEngineEnvironment without
        // changing what is installed.
        s_filter = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(s_filter);
    }

private:
    LocalPageServer m_server;
    RecordingShell m_shell;
    RecordingMessages m_messages;

    DesktopServices webServices()
    {
        return {m_shell, m_messages,
                [](QWidget *parent) { return std::make_unique<WebEngineBrowser>(parent); }};
    }

private Q_SLOTS:
    // Sends the rest of any page still held back, so no request is left waiting when the tests
    // end.
    void cleanupTestCase() { m_server.release(); }

    // Drawing in software, the engine's notices about OpenGL and Vulkan are
    // dropped; every other message gets through.
    void onlyGraphicsNoticesAreDropped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passedOn");
        QTest::newRow("GPU vendor") << int(QtWarningMsg) << u"Unable to detect GPU vendor."_s << false;
        QTest::newRow("Vulkan") << int(QtWarningMsg) << u"Failed to create Vulkan instance: -9"_s << false;
        QTest::newRow("no graphics backend")
            << int(QtWarningMsg) << u"No suitable graphics backend found"_s << false;
        QTest::newRow("another warning") << int(QtWarningMsg) << u"QFont: point size <= 0"_s << true;
        // The same text as a critical message passes through, so only the warning is dropped.
        QTest::newRow("the notice, not as a warning")
            << int(QtCriticalMsg) << u"Unable to detect GPU vendor."_s << true;
    }
    void onlyGraphicsNoticesAreDropped()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(bool, passedOn);
        QVERIFY(s_filter);
        s_passedOn.clear();
        // The category of a plain qWarning(), as the engine's own are.
        s_filter(QtMsgType(type), QMessageLogContext(nullptr, 0, nullptr, "default"), text);
        QCOMPARE(s_passedOn.contains(text), passedOn);
    }

    // The user's choice of GPU drawing, through Qt Quick's variables or the
    // engine's switches.
    void drawingChoice_data()
    {
        QTest::addColumn<QByteArray>("setting"); // a variable, or the engine's switches
        QTest::addColumn<bool>("gpu");
        // Settings starting with "--" are the engine's switches; the rest are variables split at
        // the equals sign. For example, QT_QUICK_BACKEND=opengl becomes the variable
        // QT_QUICK_BACKEND set to opengl and expects GPU drawing.
        for (const auto &[setting, gpu] :
             std::initializer_list<std::pair<const char *, bool>>{{"--no-sandbox", false},
                                                                  {"QT_QUICK_BACKEND=software", false},
                                                                  {"QT_QUICK_BACKEND=opengl", true},
                                                                  {"QMLSCENE_DEVICE=rhi", true},
                                                                  {"QMLSCENE_DEVICE=software", false},
                                                                  {"QSG_RHI_BACKEND=vulkan", true},
                                                                  {"--a  --enable-gpu-rasterization", true},
                                                                  {"--use-gl=egl", true},
                                                                  {"--use-angle=gl", true},
                                                                  {"--ignore-gpu-blocklist", true},
                                                                  {"--ignore-gpu-blocklist-x", false},
                                                                  {"--disable-gpu --use-gl", false}})
            QTest::newRow(setting) << QByteArray(setting) << gpu;
    }
    void drawingChoice()
    {
        QFETCH(QByteArray, setting);
        QFETCH(bool, gpu);
        // Starts empty, so at most the row's one variable is present.
        QProcessEnvironment environment;
        const bool variable = !setting.startsWith("--");
        if (variable)
            environment.insert(QString::fromLatin1(setting).section(u'=', 0, 0),
                               QString::fromLatin1(setting).section(u'=', 1));
        // Switches are passed only for switch rows; variable rows pass an empty switch string.
        const EngineDrawing drawing = chosenEngineDrawing(environment, variable ? QByteArray() : setting);
        QCOMPARE(drawing == EngineDrawing::openGL, gpu);
    }

    void getnewsReadsTheLoadedPage()
    {
        // The page tests which elements are read: a div bearing the name, an upper-case NAME, a
        // value set by script, and news4 placed after the end input.
        m_server.setPage(u"/softnews.html"_s, head + R"(
<div name="news1">不是输入框</div>
<input type="hidden" NAME="NEWS1" value="装修第一条" mysrc="http://127.0.0.1/n/1">
<input type="text" name="news2" value="旧值" mysrc="http://127.0.0.1/n/2">
<script>document.getElementsByName('news2')[0].value = '第二条 <b>不粗</b>';</script>
<input type="hidden" name="news3" value="第三条">
<input type="hidden" name="end" value="已结束">
<input type="hidden" name="news4" value="结束之后">
</body></html>)");
        MainWindow w(webServices(), QString(), MainWindow::Start::LayoutOnly);
        Browser *news = w.browser(u"WebBrowser1"_s);
        QSignalSpy finished(viewOf(news), &QWebEngineView::loadFinished);
        news->navigate(m_server.url(u"/softnews.html"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // The single loadFinished must report success.
        QCOMPARE(finished.first().first().toBool(), true);
        // The snapshot follows the finished page within moments.
        QTRY_VERIFY_WITH_TIMEOUT(input(news->document(), u"end"_s), 1000);
        QCOMPARE(input(news->document(), u"news2"_s)->value, u"第二条 <b>不粗</b>"_s);
        // Every element in the snapshot carries a tag name.
        QVERIFY(
            std::ranges::none_of(*news->document(), [](const DomElement &e) { return e.tagName.isEmpty(); }));

        w.getnews();
        QStringList expected{u"装修第一条"_s, u"第二条 <b>不粗</b>"_s, u"第三条"_s};
        // Only the three inputs before end are read; each remaining slot up to ten keeps Label21,
        // and newsurl gets mysrc for the first two and an empty string for the third.
        while (expected.size() < 10)
            expected.append(u"Label21"_s);
        QCOMPARE(newsTexts(w), expected);
        QCOMPARE(w.newsurl().mid(0, 4),
                 (QStringList{u"http://127.0.0.1/n/1"_s, u"http://127.0.0.1/n/2"_s, QString(), QString()}));
    }

    void pageStillLoadingIsReadAsItStands()
    {
        // Ordinary literals: moc can take "//" in a one-line raw string for a comment.
        QByteArray first = head + "<input name='news1' value='先到' mysrc='http://127.0.0.1/n/1'>"
                                  "<input name='news2' value='也到'>";
        // A long comment after the two inputs fills out the first part, which is sent before the
        // closing part is held back.
        first += "<!--" + QByteArray(8192, 'x') + "-->";
        m_server.setHeldPage(u"/slow.html"_s, first,
                             "<input name='news3' value='迟到'><input value='已结束'></body></html>");
        MainWindow w(webServices(), QString(), MainWindow::Start::LayoutOnly);
        Browser *news = w.browser(u"WebBrowser1"_s);
        news->navigate(m_server.url(u"/slow.html"_s));
        QTRY_VERIFY_WITH_TIMEOUT(input(news->document(), u"news2"_s), 10000);

        QElapsedTimer clock;
        clock.start();
        w.getnews();
        // getnews reads the snapshot as it stands and must return within 100 milliseconds while
        // the page is still loading.
        QVERIFY2(clock.elapsed() < 100, "getnews must not wait for the page");
        QCOMPARE(newsTexts(w).mid(0, 3), (QStringList{u"先到"_s, u"也到"_s, u"Label21"_s}));

        // Sending the held part lets news3 appear in a later snapshot.
        m_server.release();
        QTRY_VERIFY_WITH_TIMEOUT(input(news->document(), u"news3"_s), 5000);
    }

    void domChangesAfterLoadAreSeen()
    {
        m_server.setPage(u"/late.html"_s, head + R"(<script>
setTimeout(function () {
  var e = document.createElement('input');
  e.name = 'news1';
  e.value = '后来';
  document.body.appendChild(e);
}, 300);
</script></body></html>)");
        QWidget hidden;
        // The parent is never shown, so this page loads and runs while hidden.
        WebEngineBrowser browser(&hidden);
        QSignalSpy finished(viewOf(&browser), &QWebEngineView::loadFinished);
        browser.navigate(m_server.url(u"/late.html"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(browser.document(), 1000);
        QVERIFY(!input(browser.document(), u"news1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(input(browser.document(), u"news1"_s), 3000);
        QCOMPARE(input(browser.document(), u"news1"_s)->value, u"后来"_s);
        // The input added 300 ms after load shows up in the snapshot with no second loadFinished.
        QCOMPARE(finished.size(), 1);

        // A page that changes without pause (a message loop, which a hidden
        // page does not slow down) is read again at a quiet pace.
        viewOf(&browser)->page()->runJavaScript(
            u"var n = 0, e = document.getElementsByName('news1')[0], c = new MessageChannel();"
            "c.port1.onmessage = function () { e.setAttribute('mysrc', ++n); c.port2.postMessage(0); };"
            "c.port2.postMessage(0);"_s);
        QSet<QString> seen;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500) {
            seen.insert(input(browser.document(), u"news1"_s)->attribute(u"mysrc"_s));
            QTest::qWait(10);
        }
        // Counts distinct mysrc values read over 1500 ms: at most 12 means the snapshot is
        // refreshed no faster than about every 125 ms, and at least 3 means it is refreshed at
        // least about every 500 ms.
        QVERIFY2(seen.size() >= 3 && seen.size() <= 12, qPrintable(QString::number(seen.size())));
    }

    void noDocumentBeforeAPage()
    {
        // The held page sends nothing at all, so the request arrives but no document ever does.
        m_server.setHeldPage(u"/silent.html"_s, {}, {});
        QWidget window;
        WebEngineBrowser browser(&window);
        window.show(); // a view shown before it has a page makes none: the engine waits
        QVERIFY(QTest::qWaitForWindowExposed(&window) && !window.findChild<QWebEnginePage *>());
        QVERIFY(!browser.document());
        browser.navigate(m_server.url(u"/silent.html"_s));
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requested.contains(u"/silent.html"_s), 10000);
        QTest::qWait(300);
        // Even 300 ms after the request has reached the server, there is still no document.
        QVERIFY(!browser.document());
    }

    void missingEngineLeavesABlankBrowser()
    {
        // QTest fails the test if this warning is never emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^The embedded browser is not available"_s));
        QWidget parent;
        // The library path does not exist, so loading the engine fails.
        DeferredWebBrowser browser(&parent, u"/nonexistent/rivav_webengine"_s);
        // QPointer becomes null if the cover is deleted, which the last check relies on.
        QPointer<QWidget> cover = new QWidget;
        browser.coverUntilLoaded(cover);
        browser.navigate(m_server.url(u"/silent.html"_s));
        browser.discard();
        QVERIFY(!browser.document());
        // Nothing loads, so the cover stays over the blank browser.
        QVERIFY(cover && cover->parentWidget() == browser.widget());
    }

    void linksStayInsideTheBrowser()
    {
        m_server.setPage(u"/links.html"_s, head + R"(
<a id="blank" target="_blank" href="/second.html">new window</a>
<a id="scheme" href="rivavtest:launch">other scheme</a>
</body></html>)");
        m_server.setPage(u"/second.html"_s, head + "<p>second</p></body></html>");
        DesktopRecorder desktop;
        // Links of the rivavtest scheme that reach QDesktopServices land in the recorder; the
        // scope guard removes the handler on every exit, including a failed check returning early.
        QDesktopServices::setUrlHandler(u"rivavtest"_s, &desktop, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"rivavtest"_s); });
        QString visibility; // outlives the page: a script's answer may still be on its way
        QWidget window;
        window.resize(400, 300);
        WebEngineBrowser browser(&window);
        QWebEngineView *view = viewOf(&browser);
        view->setGeometry(0, 0, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy finished(view, &QWebEngineView::loadFinished);
        browser.navigate(m_server.url(u"/links.html"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // The view gains a focus proxy once its render widget exists, and clicks are sent to that
        // proxy.
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy(), 5000);
        QTest::qWait(200); // let the first frame arrive before clicking

        // A link to an unknown scheme is not handed to the desktop.
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(200, 150));
        QTest::qWait(500);
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(view->url().path(), u"/links.html"_s);

        // A link for a new window opens in this view.
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(200, 50));
        QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), u"/second.html"_s, 5000);
        QVERIFY(m_shell.opened.isEmpty());

        // Hidden with its window, the page is told so and stops drawing.
        window.hide();
        const auto readVisibility = [&] {
            view->page()->runJavaScript(u"document.visibilityState"_s,
                                        [&](const QVariant &v) { visibility = v.toString(); });
        };
        // The comma expression sends a fresh query on each poll and then compares the last answer
        // received.
        QTRY_COMPARE_WITH_TIMEOUT((readVisibility(), visibility), u"hidden"_s, 5000);
    }

    void failedLoadsShowOwnPage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // text the view shows
        // Registering the page here, in the data function, means it is served before any row runs.
        m_server.setPage(u"/withbody.html"_s, head + "<p>the server's own page</p></body></html>");
        QTest::newRow("refused") << QString() << u"暂时连接不到服务器"_s;
        QTest::newRow("404 without a body") << u"/missing.html"_s << u"服务器未能提供这个页面（HTTP 404）"_s;
        QTest::newRow("page loads") << u"/withbody.html"_s << u"the server's own page"_s;
    }

    void failedLoadsShowOwnPage()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QString url = path.isEmpty() ? QString() : m_server.url(path);
        if (url.isEmpty()) {
            // Listens only to obtain a free port; the server closes when this block ends, so the
            // URL names a port that refuses connections.
            QTcpServer closed; // a port nobody listens on any more
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url = u"http://127.0.0.1:%1/softload/explain.html"_s.arg(closed.serverPort());
        }
        QString text; // outlives the page: callbacks still pending may arrive as it goes
        // The engine's own error page, in its language and look, is never shown.
        bool engineErrorPage = false;
        QWidget parent;
        WebEngineBrowser browser(&parent);
        browser.navigate(url);
        QWebEnginePage *page = viewOf(&browser)->page();
        connect(page, &QWebEnginePage::loadingChanged, page,
                [&](const QWebEngineLoadingInfo &info) { engineErrorPage |= info.isErrorPage(); });
        // Polls the page's plain text until it contains the row's expected text.
        QTRY_VERIFY_WITH_TIMEOUT((viewOf(&browser)->page()->toPlainText([&](const QString &t) { text = t; }),
                                  text.contains(expected)),
                                 10000);
        QVERIFY(!engineErrorPage);
        // The program's failure heading appears for the refused and 404 rows but not for the page
        // that loads.
        QCOMPARE(text.contains(u"无法打开页面"_s), !path.endsWith(u"withbody.html"_s));
        // No news input is read from a failure page.
        QVERIFY(!input(browser.document(), u"news1"_s));
    }

    // A load given up for the next one shows the next one, no error.
    void replacedLoadIsNoFailure()
    {
        m_server.setHeldPage(u"/slow.html"_s, head, "</body></html>");
        m_server.setPage(u"/next.html"_s, head + "<p>next page</p></body></html>");
        QString text; // outlives the page, as above
        QWidget parent;
        WebEngineBrowser browser(&parent);
        browser.navigate(m_server.url(u"/slow.html"_s));
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requested.contains(u"/slow.html"_s), 10000);
        // Navigating away while /slow.html is still held gives up that load.
        browser.navigate(m_server.url(u"/next.html"_s));
        QTRY_VERIFY_WITH_TIMEOUT((viewOf(&browser)->page()->toPlainText([&](const QString &t) { text = t; }),
                                  text.contains(u"next page"_s)),
                                 10000);
        // Waits long enough for a late failure from the abandoned load to show, then reads the
        // text again.
        QTest::qWait(300);
        viewOf(&browser)->page()->toPlainText([&](const QString &t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 2000);
        QVERIFY(!text.contains(u"无法打开页面"_s));
        // Sends the held part so the abandoned request can finish.
        m_server.release();
    }

    void destroyedWhileLoading()
    {
        QByteArray first =
            head + "<input name=\"news1\" value=\"a\">" + "<!--" + QByteArray(8192, 'x') + "-->";
        m_server.setHeldPage(u"/endless.html"_s, first, "</body></html>");
        QWidget parent;
        auto browser = std::make_unique<WebEngineBrowser>(&parent);
        browser->navigate(m_server.url(u"/endless.html"_s));
        QTRY_VERIFY_WITH_TIMEOUT(input(browser->document(), u"news1"_s), 10000);
        // Scripts may still be running for it; their results must go nowhere.
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(browser->widget(), "reload");
        browser.reset();
        // Resetting the browser removes its view from the parent.
        QVERIFY(parent.findChildren<QWebEngineView *>().isEmpty());
        // Waits so that late callbacks from the reloads arrive after the browser is gone.
        QTest::qWait(200);
        m_server.release();
    }
};

// QTEST_MAIN here also calls initMain before creating the application object.
QTEST_MAIN(TestWebBrowser)
#include "test_webbrowser.moc"
