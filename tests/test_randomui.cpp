// A long random run over the real windows: clicks, keys, typing and list
// picks on the visible controls of whichever window is shown, with the
// program's invariants checked after every step. The run is reproducible:
// its seed is printed and can be given in RIVAV_RANDOMUI_SEED; the number of
// input events in RIVAV_RANDOMUI_EVENTS. RIVAV_RANDOMUI_TRACE prints every
// action (with -maxwarnings 0 for long runs); a failure prints the last ones.
#include "BuildConfig.h"
#include "app/ProgramWindows.h"
#include "app/WindowSet.h"
#include "app/core/AppTexts.h"
#include "controls/CaptionLabel.h"
#include "controls/FormWindow.h"
#include "controls/NavigationBar.h"
#include "controls/PictureBox.h"
#include "platform/InertBrowser.h"
#include "platform/RecordingMessages.h"
#include "platform/RecordingShell.h"
#include "platform/core/TextFileInput.h"
#include "quote/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {
constexpr int defaultEvents = 10000;

// Placeholder entry of the region boxes; check() expects city2's first entry and, after a refill,
// city3's current text to equal it.
const QString pleaseChoose = u"请选择"_s;
// One of the texts knownMessages() accepts; check() fails a step on any shown message outside that
// list.
const QString calcMessage = u"填写数据有问题，请检查！"_s;

// Words a user may type, and pieces of region entries.
const QStringList chineseWords = {u"北京市"_s, u"王"_s,     u"先生"_s, u"二房一厅"_s, u"一间"_s, u"请选择"_s,
                                  u"东城区"_s, u"已结束"_s, u"面积"_s, u"装修"_s,     u"米"_s,   u"，"_s};
// randomText() types one character of this array at a time; its index stops at sizeof - 1, so the
// terminating null is not typed.
const char asciiPieces[] = "0123456789.-*| ,abcXYZ";

// The offscreen platform says at every list that opens that it cannot
// raise a window or grab the keyboard; the run keeps its output for itself.
QtMessageHandler g_qtMessages = nullptr;
// Drops only warnings that start with that prefix and hands every other message to the handler
// saved in g_qtMessages, which initTestCase() fills when it installs this one.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith("This plugin does not support"_L1))
        return;
    g_qtMessages(type, context, message);
}

// The calculator message plus one "enter correctly" text for each of the nine listed fields, ten
// texts in all; check() compares each shown message with them by exact equality.
QStringList knownMessages()
{
    QStringList known{calcMessage};
    for (const char16_t *field : {u"业主地址", u"电话号码", u"称呼", u"卧房面积", u"客厅面积", u"餐厅面积",
                                  u"厨房面积", u"阳台面积", u"卫生间面积"})
        known.append(u"请录入正确的："_s + QString::fromUtf16(field));
    return known;
}

// The control a widget belongs to: itself or the nearest ancestor built from a layout table.
QWidget *controlOf(QWidget *widget)
{
    // Walks up from the widget itself. A click on the edit part of a combo box thus maps to the
    // combo box when that box carries designerName, and any widget outside a layout-built control
    // maps to its window.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property("designerName").isValid() || w->isWindow())
            return w;
    }
    // Each parent chain ends at a top-level widget, which is a window, so this line is reached
    // only for a null widget.
    return widget;
}

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return u"nothing"_s;
    // Unnamed widgets fall back to their class name. The window prefix makes log lines and failure
    // texts unambiguous: a box Text8 in a window W reads "W.Text8".
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const QWidget *window = widget->window(); window && window != widget)
        name = window->objectName() + u'.' + name;
    return name;
}

bool isTextBox(const QWidget *w)
{
    // A combo box's own edit part is excluded, because the run reaches that text through the combo
    // box.
    return qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget());
}

QString textOf(const QWidget *w)
{
    // Callers pass only combo boxes and line edits; a combo box reports its current text, which
    // for an editable box is what its edit part shows.
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    return qobject_cast<const QLineEdit *>(w)->text();
}

// Counts of the layout-built controls of a window by name.
QMap<QString, int> controlCounts(const QWidget *window)
{
    // A count above one means two controls of one name under the same owner. registerWindow()
    // stores this map as the baseline, and check() and finish() compare later maps with it.
    QMap<QString, int> counts;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (const QWidget *w : all) {
        if (w->property("designerName").isValid())
            ++counts[nameOf(controlOf(w->parentWidget())) + u'/' + w->objectName()];
    }
    return counts;
}
} // namespace

// One random run: the actions, the model of what the run typed and the checks.
class RandomRun
{
public:
    // The generator is seeded once, so the same seed replays the same sequence of actions; the
    // list of accepted messages is built once for the run.
    RandomRun(WindowSet &windows, RecordingShell &shell, RecordingMessages &messages, quint32 seed)
        : m_windows(windows), m_shell(shell), m_messages(messages), m_random(seed), m_known(knownMessages())
    {
    }

    // Input events sent so far. randomRun() loops until this reaches its budget, so a step that
    // sends several keys uses up several.
    int events() const { return m_events; }
    // At most the 25 most recent actions, as log() trims them.
    QStringList lastActions() const { return m_log; }
    // m_counts is a QMap, so the parts come out sorted by key.
    QString statistics() const
    {
        QStringList parts;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            parts.append(it.key() + u'=' + QString::number(it.value()));
        return parts.join(u", "_s);
    }

    // At the end: every window still holds each of its controls once.
    QString finish() const
    {
        // Compares the current name counts of every window registered during the run with the
        // counts taken when it was first seen.
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            if (controlCounts(it.key()) != it.value())
                return u"the controls of %1 changed in number"_s.arg(it.key()->objectName());
        }
        return {};
    }

    // Registers the windows that exist so far; call once before the first step.
    QString start() { return check(); }

    // One user action on the window shown, then the checks; a failure text or nothing.
    QString step()
    {
        // Per-step state is reset here, so mayChange(), the pick checks and the click bookkeeping
        // in check() see only this step's actions.
        m_acted.clear();
        m_pickable.clear();
        m_activated.clear();
        m_hit = nullptr;
        m_quoteClicks = m_computeClicks = m_linkClicks = 0;
        m_typed.clear();
        // Baselines into the recorders: check() looks only at URLs and messages added after these
        // positions.
        m_shellBefore = m_shell.opened.size();
        m_messagesBefore = m_messages.shown.size();
        // While a list is open it takes the input, so the step acts on the list rather than on the
        // window beneath it.
        if (QWidget *popup = QApplication::activePopupWidget())
            popupAction(popup);
        else
            windowAction(shown());
        // Lets queued signals, focus and window changes settle before the checks read the state.
        QCoreApplication::processEvents();
        // The offscreen platform makes a list that opens the active window and
        // leaves it so once the list has closed; a window manager would give
        // the activation back to the window beneath.
        const QWidget *active = QApplication::activeWindow();
        // The condition holds only when no list is open and the active window is hidden while
        // another window is shown; re-activating the shown window keeps check()'s active-window
        // rule meaningful.
        if (!QApplication::activePopupWidget() && active && !active->isVisible() && shown()) {
            shown()->activateWindow();
            QCoreApplication::processEvents();
            ++m_counts[u"activation returned"_s];
        }
        return check();
    }

private:
    // -- Actions ----------------------------------------------------------

    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }
    template <typename T> const T &any(const QList<T> &list)
    {
        // The list must not be empty; the index is uniform over its size.
        return list.at(m_random.bounded(int(list.size())));
    }

    void log(const QString &action)
    {
        // Each entry also names the widget holding the keyboard, which shows where keys of the
        // next action will land.
        m_log.append(action + u"  [keyboard: %1]"_s.arg(nameOf(QApplication::focusWidget())));
        if (m_trace)
            qInfo("%s", qPrintable(m_log.last()));
        // Only the newest 25 entries are kept, which is what a failure prints.
        if (m_log.size() > 25)
            m_log.removeFirst();
    }

    FormWindow *shown() const
    {
        // Returns the first visible window in WindowId order; check() fails unless exactly one
        // top-level window is visible, so normally only one can match.
        for (int i = 0; i < windowCount; ++i) {
            if (FormWindow *w = m_windows.existing(WindowId(i)); w && w->isVisible())
                return w;
        }
        return nullptr;
    }

    // The visible, enabled controls of a window that a user could act on.
    QList<QWidget *> targets(FormWindow *window) const
    {
        QList<QWidget *> out;
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            // Hidden, disabled or zero-sized widgets are skipped, since a user cannot aim at them
            // and randomPointIn() needs positive sizes.
            if (!w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
                continue;
            if (qobject_cast<PictureBox *>(w) || qobject_cast<CaptionLabel *>(w) || isTextBox(w) ||
                qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w))
                out.append(w);
        }
        return out;
    }
    template <typename T> QList<QWidget *> targetsOf(FormWindow *window) const
    {
        QList<QWidget *> out;
        for (QWidget *w : targets(window)) {
            // For QLineEdit the box must also pass isTextBox(), so the edit parts of combo boxes
            // never count as text boxes.
            if (qobject_cast<T *>(w) && (!std::is_same_v<T, QLineEdit> || isTextBox(w)))
                out.append(w);
        }
        return out;
    }

    QPoint randomPointIn(const QWidget *w)
    {
        // bounded() excludes its bound, so the point lies inside the widget; both sizes must be
        // positive, as targets() ensures.
        return QPoint(m_random.bounded(w->width()), m_random.bounded(w->height()));
    }

    // A click where the user aims: the control on top at that point gets it.
    // The second click of a double-click lands on whatever lies at that
    // point of the window shown after the first.
    void clickAt(QWidget *target, QPoint local, bool doubleClick = false)
    {
        QWidget *window = target->window();
        // The point is kept in window coordinates, so the second click of a double-click can find
        // whatever lies there after the first click changed the window.
        const QPoint inWindow = target->mapTo(window, local);
        for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
            // For the second click the window becomes the one shown now; when none is shown, the
            // double-click ends after one click.
            if (i > 0 && !(window = shown()))
                return;
            // childAt() gives the topmost child at the point, so overlapping controls receive the
            // click the way they would from a real mouse.
            QWidget *hit = window->childAt(inWindow);
            if (!hit)
                hit = window;
            // m_hit keeps the widget that took the last click; the navigation checks in check()
            // decide by its name and parent.
            m_hit = hit;
            m_acted.insert(controlOf(hit));
            // The click is counted before it is sent, so check() can demand an answer for every
            // quote, compute or link click.
            noteButton(hit);
            const QPoint at = hit->mapFrom(window, inWindow);
            if (i == 0) {
                QTest::mouseClick(hit, Qt::LeftButton, {}, at);
            } else {
                // The release after the double-click makes sure the button is not left held.
                QTest::mouseDClick(hit, Qt::LeftButton, {}, at);
                QTest::mouseRelease(hit, Qt::LeftButton, {}, at);
            }
            // A double-click counts as two input events.
            ++m_events;
            // A press on a combo box's arrow opens its list: a pick may follow.
            if (auto *combo = qobject_cast<QComboBox *>(controlOf(hit)))
                m_pickable.insert(combo);
            // An open list takes the next input, so no second click follows and the next step acts
            // on the list.
            if (QApplication::activePopupWidget())
                return;
        }
    }

    // Counts the clicks that must answer: links with a page, the quote
    // button with a request or a message, the compute button with a result
    // or a message.
    void noteButton(QWidget *hit)
    {
        auto *window = qobject_cast<FormWindow *>(hit->window());
        // Only form windows carry the quote, compute and link controls this bookkeeping knows.
        if (!window)
            return;
        const QString name = hit->objectName();
        // Links: the bar's page buttons, and on the main window the chat
        // buttons, the home label and the headlines with a web link, each
        // open one page per click.
        static const QStringList mainLinks{u"Image6"_s,  u"Image7"_s,  u"Image8"_s, u"Image9"_s,
                                           u"Label21"_s, u"news(0)"_s, u"news(3)"_s};
        // The navigation bar's buttons are told apart from main-window controls of the same names
        // by their parent.
        const bool onBar = qobject_cast<NavigationBar *>(hit->parentWidget());
        if ((onBar && (name == "Image2"_L1 || name == "Image3"_L1)) ||
            (!onBar && window == m_windows.existing(WindowId::quote) && mainLinks.contains(name)))
            ++m_linkClicks;
        // Bar buttons are neither the quote button nor the compute button, so nothing more is
        // counted for them.
        if (onBar)
            return;
        if (window == m_windows.existing(WindowId::quote) && name == "Image5"_L1) {
            ++m_quoteClicks;
            // The number the request must carry, as the box holds it at the click.
            m_phoneAtClick = textOf(window->control(u"Text8"_s));
        } else if (window->control(u"guigelist"_s) && name == "Picture2"_L1) {
            ++m_computeClicks;
        }
    }

    // Aims at a random point inside the target; clickAt() still sends the click to whatever lies
    // on top there.
    void click(QWidget *target) { clickAt(target, randomPointIn(target)); }

    // Where the keyboard goes: the focus widget of the window shown, else the window.
    QWidget *keyTarget() const
    {
        // Falls back from the application's focus widget to the shown window's focus widget and
        // then to the window itself; the result is null only when no window is shown.
        FormWindow *window = shown();
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == window)
            return focus;
        if (window && window->focusWidget())
            return window->focusWidget();
        return window;
    }

    void key(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        // Marking the control lets mayChange() accept a change of its text in this step.
        m_acted.insert(controlOf(to));
        if (auto *combo = qobject_cast<QComboBox *>(controlOf(to))) {
            static const QSet<int> pickKeys{Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            // These keys can change a combo box's selection or open its list, so an activated
            // signal from this box is expected in this step.
            if (pickKeys.contains(key) || key == Qt::Key_F4)
                m_pickable.insert(combo);
        }
        QTest::sendKeyEvent(QTest::Click, to, key, text, modifiers);
        ++m_events;
    }

    // Text as a user enters it: key by key, or committed by an input method.
    void enter(QWidget *edit, const QString &text)
    {
        // A commit string of more than one character arrives as a single input-method event and
        // counts as one input event.
        if (chance(25) && text.size() > 1) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
            m_acted.insert(controlOf(edit));
            ++m_events;
            return;
        }
        // Letters and digits go with their key code and the character as text: "b" is sent as
        // Key_B with text "b". Other characters, such as "王" or "，", go as Key_unknown carrying
        // the character as text.
        for (QChar c : text) {
            const char16_t u = c.unicode();
            Qt::Key k = Qt::Key_unknown;
            if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
                k = Qt::Key(u);
            else if (u >= u'a' && u <= u'z')
                k = Qt::Key(u - u'a' + u'A');
            else if (u == u' ')
                k = Qt::Key_Space;
            key(edit, k, {}, QString(c));
        }
    }

    QString randomText(QWidget *box)
    {
        auto *combo = qobject_cast<QComboBox *>(box);
        // kind 0 to 24 types a list entry of a non-empty combo box; below 45 it types digits,
        // which covers 0 to 44 for line edits and empty lists; 45 to 99 builds pieces.
        const int kind = m_random.bounded(100);
        if (combo && combo->count() > 0 && kind < 25)
            return combo->itemText(m_random.bounded(combo->count())); // a list entry, typed
        if (kind < 45) {
            QString digits;
            // One to twelve digits.
            for (int i = 0, n = 1 + m_random.bounded(12); i < n; ++i)
                digits += QChar(u'0' + m_random.bounded(10));
            return digits;
        }
        QString text;
        // One to four pieces, each a whole word or a single ASCII character with equal chance.
        for (int i = 0, n = 1 + m_random.bounded(4); i < n; ++i) {
            if (chance(50))
                text += any(chineseWords);
            else
                text += QLatin1Char(asciiPieces[m_random.bounded(int(sizeof asciiPieces) - 1)]);
        }
        return text;
    }

    // Clicks into a text box or a combo box's edit part and types; with the
    // text selected first, the box must then hold exactly what was typed.
    void typeInto(QWidget *box)
    {
        auto *combo = qobject_cast<QComboBox *>(box);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
        // bounded() needs a positive bound. For an edit two pixels wide or less the bound is 1, so
        // x is 0; the click lands at half height.
        const QPoint inEdit(m_random.bounded(std::max(1, edit->width() - 2)), edit->height() / 2);
        clickAt(edit, inEdit);
        // When the click opened the list, the step ends here and the next step acts on the open
        // list.
        if (QApplication::activePopupWidget())
            return; // the click opened the list instead
        // The keyboard now goes to the box (a combo box passes it on to its edit part).
        QWidget *to = QApplication::focusWidget();
        // Typing is only meaningful where the click put the keyboard; otherwise the failure text
        // is kept in m_typed and check() returns it.
        if (to != edit && to != box) {
            m_typed = u"a click into %1 left the keyboard with %2"_s.arg(nameOf(box), nameOf(to));
            return;
        }
        // In 60% of cases the box's text is selected first, which makes the expected result
        // exactly the typed text. Otherwise, in 30% of those cases, one character is erased with
        // Backspace first.
        const bool replace = chance(60);
        if (replace)
            key(to, Qt::Key_A, Qt::ControlModifier);
        else if (chance(30))
            key(to, Qt::Key_Backspace);
        const QString text = randomText(box);
        enter(to, text);
        m_acted.insert(box);
        log(u"type \"%1\" into %2%3"_s.arg(text, nameOf(box), replace ? u" (replacing)"_s : QString()));
        // Only a replacing entry is checked, since otherwise the typed text mixes with the text
        // already there.
        if (replace && edit->text() != text)
            m_typed =
                u"%1 holds \"%2\" after typing \"%3\" over its text"_s.arg(nameOf(box), edit->text(), text);
        // In 30% of cases the entry is finished with Return or Tab, which can trigger the box's
        // own handling of a finished entry.
        if (chance(30))
            key(to, chance(50) ? Qt::Key_Return : Qt::Key_Tab);
    }

    void randomKey()
    {
        static const QList<Qt::Key> keys{Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,
                                         Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Tab,    Qt::Key_Backtab,
                                         Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp, Qt::Key_PageDown,
                                         Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Space,
                                         Qt::Key_F4,     Qt::Key_A,         Qt::Key_Z};
        QWidget *to = keyTarget();
        if (!to)
            return;
        // kind 0 to 9 sends a digit, 10 to 14 Ctrl+A or Ctrl+Z, 15 to 19 Alt+Down, and 20 to 99
        // one key from the list.
        const int kind = m_random.bounded(100);
        if (kind < 10) {
            const QString digit(QChar(u'0' + m_random.bounded(10)));
            // A digit's key code equals its character code, so the character doubles as the key.
            key(to, Qt::Key(digit.at(0).unicode()), {}, digit);
            log(u"key %1 on %2"_s.arg(digit, nameOf(to)));
        } else if (kind < 15) {
            key(to, chance(50) ? Qt::Key_A : Qt::Key_Z, Qt::ControlModifier);
            log(u"ctrl key on %1"_s.arg(nameOf(to)));
        } else if (kind < 20) {
            // Alt+Down can open a combo box's list, so a pick from it is allowed in this step.
            key(to, Qt::Key_Down, Qt::AltModifier);
            if (auto *combo = qobject_cast<QComboBox *>(controlOf(to)))
                m_pickable.insert(combo);
            log(u"alt+down on %1"_s.arg(nameOf(to)));
        } else {
            const Qt::Key k = any(keys);
            // Text is given only for the keys of the list that produce a printable character.
            const QString text = k == Qt::Key_Space ? u" "_s
                                 : k == Qt::Key_A   ? u"a"_s
                                 : k == Qt::Key_Z   ? u"z"_s
                                                    : QString();
            key(to, k, {}, text);
            // The key is logged as its hexadecimal Qt::Key value.
            log(u"key 0x%1 on %2"_s.arg(int(k), 0, 16).arg(nameOf(to)));
        }
    }

    // A pick from a combo box: arrow keys on the box, its list, or the wheel.
    void pickFrom(QComboBox *combo)
    {
        // Any way below may change the selection, so the box is marked as one a pick may come from
        // before acting.
        m_pickable.insert(combo);
        const int way = m_random.bounded(100);
        // 45% click into the edit part and then press arrows, 40% click the list arrow, 15% turn
        // the wheel.
        if (way < 45) {
            clickAt(combo->lineEdit(),
                    QPoint(combo->lineEdit()->width() / 2, combo->lineEdit()->height() / 2));
            if (QApplication::activePopupWidget())
                return;
            // Down with 70%, else Up with 21% and PageDown with 9% (0.3 × 0.7 and 0.3 × 0.3); one
            // to three presses of that single key.
            const Qt::Key k = chance(70) ? Qt::Key_Down : chance(70) ? Qt::Key_Up : Qt::Key_PageDown;
            for (int i = 0, n = 1 + m_random.bounded(3); i < n; ++i)
                key(combo, k);
            log(u"arrows on %1 -> \"%2\""_s.arg(nameOf(combo), combo->currentText()));
        } else if (way < 85) {
            // The arrow at the right end opens the list.
            clickAt(combo, QPoint(combo->width() - 4, combo->height() / 2));
            log(u"open list of %1"_s.arg(nameOf(combo)));
            // With 60% the user works in the freshly opened list within the same step; otherwise
            // the next step finds it open.
            if (QWidget *popup = QApplication::activePopupWidget(); popup && chance(60))
                popupAction(popup);
        } else {
            const QPoint at(combo->width() / 2, combo->height() / 2);
            // An angle delta of 120 is one wheel notch in Qt; its sign sets the direction.
            QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, chance(50) ? 120 : -120),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
            m_acted.insert(combo);
            ++m_events;
            log(u"wheel on %1 -> \"%2\""_s.arg(nameOf(combo), combo->currentText()));
        }
    }

    // With a list open, the user works in the list or clicks it away.
    void popupAction(QWidget *popup)
    {
        QComboBox *combo = nullptr;
        // The list is a descendant of its combo box, so walking up from the popup finds the box it
        // belongs to.
        for (QWidget *w = popup; w && !combo; w = w->parentWidget())
            combo = qobject_cast<QComboBox *>(w);
        // A popup that belongs to no combo box is closed, so the run never gets stuck on it.
        if (!combo) {
            popup->close();
            log(u"closed a stray popup"_s);
            return;
        }
        m_pickable.insert(combo);
        m_acted.insert(combo);
        QAbstractItemView *view = combo->view();
        const int way = m_random.bounded(100);
        // 0 to 39 keys in the list, 40 to 79 a click on an entry, 80 to 89 Escape, 90 to 99 a
        // click outside. An empty list in the 40 to 79 range falls through to Escape.
        if (way < 40) {
            // Down appears twice, so it is drawn twice as often as any other key.
            static const QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,     Qt::Key_PageDown,
                                             Qt::Key_End,  Qt::Key_Home, Qt::Key_Return, Qt::Key_Enter};
            // Up to four keys; the loop stops as soon as a key such as Return or Escape has closed
            // the list.
            for (int i = 0, n = 1 + m_random.bounded(4); i < n && view->isVisible(); ++i) {
                QTest::keyClick(view, any(keys));
                ++m_events;
            }
            // With 70% the list is then closed with Return, if a key has not closed it already.
            if (view->isVisible() && chance(70)) {
                QTest::keyClick(view, Qt::Key_Return);
                ++m_events;
            }
            log(u"keys in the list of %1 -> \"%2\""_s.arg(nameOf(combo), combo->currentText()));
        } else if (way < 80 && combo->count() > 0) {
            // A random row in the column the combo box shows.
            const QModelIndex index =
                view->model()->index(m_random.bounded(combo->count()), combo->modelColumn());
            view->scrollTo(index);
            const QRect item = view->visualRect(index);
            // The entry is clicked only when it lies inside the viewport after scrolling;
            // otherwise the list stays open for a later step.
            if (item.isValid() && view->viewport()->rect().intersects(item)) {
                // The mouse travels to the entry, as a hand does: a list
                // ignores the release of the click that opened it until the
                // mouse has moved away from that click.
                QWidget *viewport = view->viewport();
                // These moves take the mouse away from the opening click before reaching the
                // entry.
                QTest::mouseMove(viewport, viewport->rect().bottomRight());
                QTest::mouseMove(viewport, viewport->rect().topLeft());
                QTest::mouseMove(viewport, item.center());
                QTest::mouseClick(viewport, Qt::LeftButton, {}, item.center());
                ++m_events;
            }
            log(u"click in the list of %1 -> \"%2\""_s.arg(nameOf(combo), combo->currentText()));
        } else if (way < 90) {
            QTest::keyClick(view, Qt::Key_Escape);
            ++m_events;
            log(u"escape from the list of %1"_s.arg(nameOf(combo)));
        } else {
            // A point left of and above the list's corner lies outside it, so this click only
            // dismisses the list.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-5, -5));
            ++m_events;
            log(u"click beside the list of %1"_s.arg(nameOf(combo)));
        }
        ++m_counts[u"list"_s];
    }

    QList<QWidget *> navigationTargets(FormWindow *window) const
    {
        QList<QWidget *> out;
        for (QWidget *w : targets(window)) {
            const QString designer = w->property("designerName").toString();
            const QWidget *parent = w->parentWidget();
            // The bar's Image buttons and the side-menu entries are navigation controls.
            const bool onBar = qobject_cast<const NavigationBar *>(parent) && designer.startsWith("Image"_L1);
            const bool onMenu = parent && parent->objectName() == "wkxbjqgjmenu1"_L1;
            // An invalid QVariant converts to 0, so a Picture2 without a controlIndex property
            // also passes this test.
            const bool tile = designer == "Picture2"_L1 && w->property("controlIndex").toInt() >= 0;
            if (onBar || onMenu || tile)
                out.append(w);
        }
        return out;
    }

    // A whole request: now and then the whole form first (regions, house
    // type and counts picked, areas typed), then a mobile number, a form of
    // address and the quote button.
    void fillAndQuote(FormWindow *main)
    {
        // Each box is clicked at its centre, its text selected and the new text entered; the
        // result is not checked here.
        const auto typeOver = [this](QLineEdit *edit, const QString &text) {
            clickAt(edit, QPoint(edit->width() / 2, edit->height() / 2));
            key(edit, Qt::Key_A, Qt::ControlModifier);
            enter(edit, text);
        };
        // Half of the requests fill the whole form first; the others only change the number and
        // the form of address.
        const bool wholeForm = chance(50);
        if (wholeForm) {
            // The region boxes go in order city1, city2, city3, so each is picked after a pick
            // above it has refilled it. Each gets one to three Down presses after a click into its
            // edit part.
            for (const char16_t *name : {u"city1", u"city2", u"city3", u"Combo6", u"Combo4", u"Combo5"}) {
                auto *combo = main->control<QComboBox>(QString::fromUtf16(name));
                clickAt(combo->lineEdit(),
                        QPoint(combo->lineEdit()->width() / 2, combo->lineEdit()->height() / 2));
                m_pickable.insert(combo);
                for (int i = 0, n = 1 + m_random.bounded(3); i < n; ++i)
                    key(combo, Qt::Key_Down);
            }
            // Area boxes Text2 to Text7 get 0 to 199, with ".5" added 30% of the time; disabled
            // boxes are skipped, as a user cannot type there.
            for (int i = 2; i <= 7; ++i) {
                auto *edit = main->control<QLineEdit>(u"Text%1"_s.arg(i));
                if (edit->isEnabled())
                    typeOver(edit,
                             QString::number(m_random.bounded(200)) + (chance(30) ? u".5"_s : QString()));
            }
        }
        QString phone;
        // Eleven random digits.
        for (int i = 0; i < 11; ++i)
            phone += QChar(u'0' + m_random.bounded(10));
        typeOver(main->control<QLineEdit>(u"Text8"_s), phone);
        typeOver(main->control<QLineEdit>(u"chenghutext"_s), any(chineseWords));
        // Through noteButton() this click counts as a quote click and records Text8's text at that
        // moment.
        click(main->control(u"Image5"_s));
        log(u"fill %1phone %2 and quote"_s.arg(wholeForm ? u"the form, "_s : QString(), phone));
        ++m_counts[u"fill"_s];
    }

    // Room and piece sizes, then the compute button.
    void fillAndCompute(FormWindow *calculator)
    {
        // Both boxes get 1 to 20, with ".5" added half of the time.
        for (const char16_t *box : {u"fjktxt", u"fjctxt"}) {
            auto *edit = calculator->control<QLineEdit>(QString::fromUtf16(box));
            clickAt(edit, QPoint(edit->width() / 2, edit->height() / 2));
            key(edit, Qt::Key_A, Qt::ControlModifier);
            enter(edit, QString::number(1 + m_random.bounded(20)) + (chance(50) ? u".5"_s : QString()));
        }
        pickFrom(calculator->control<QComboBox>(u"guigelist"_s));
        // When the pick left a list open, the compute click is skipped, because the list would
        // take it.
        if (!QApplication::activePopupWidget())
            click(calculator->control(u"Picture2"_s));
        log(u"fill sizes and compute"_s);
        ++m_counts[u"compute"_s];
    }

    void windowAction(FormWindow *window)
    {
        if (!window)
            return;
        const QList<QWidget *> all = targets(window);
        // On the main window kind 0 to 3 fills and quotes, and on a calculator kind 0 to 3 fills
        // and computes. On other windows that range joins navigation. The rest is 4 to 11
        // navigate, 12 to 41 click, 42 to 61 type, 62 to 74 pick and 75 to 99 key.
        const int kind = m_random.bounded(100);
        if (window == m_windows.existing(WindowId::quote) && kind < 4) {
            fillAndQuote(window);
        } else if (window->control(u"guigelist"_s) && kind < 4) {
            fillAndCompute(window);
        } else if (kind < 12) {
            const QList<QWidget *> nav = navigationTargets(window);
            // A window without navigation targets gets no input this step; the main loop continues
            // with the next step.
            if (nav.isEmpty())
                return;
            QWidget *target = any(nav);
            click(target);
            log(u"navigate: %1 (hit %2)"_s.arg(nameOf(target), nameOf(m_hit)));
            ++m_counts[u"navigate"_s];
        } else if (kind < 42) {
            QWidget *target = any(all);
            // One click in twenty is a double-click.
            const bool twice = chance(5);
            clickAt(target, randomPointIn(target), twice);
            log(u"%1 %2 (hit %3)"_s.arg(twice ? u"double-click"_s : u"click"_s, nameOf(target),
                                        nameOf(m_hit)));
            ++m_counts[u"click"_s];
        } else if (kind < 62) {
            QList<QWidget *> boxes = targetsOf<QLineEdit>(window) + targetsOf<QComboBox>(window);
            if (boxes.isEmpty())
                return randomKey();
            typeInto(any(boxes));
            ++m_counts[u"type"_s];
        } else if (kind < 75) {
            const QList<QWidget *> combos = targetsOf<QComboBox>(window);
            if (combos.isEmpty())
                return randomKey();
            pickFrom(qobject_cast<QComboBox *>(any(combos)));
            ++m_counts[u"pick"_s];
        } else {
            randomKey();
            ++m_counts[u"key"_s];
        }
    }

    // -- Model and checks ---------------------------------------------------

    void registerWindow(WindowId id, FormWindow *window)
    {
        // Fixes the object first seen under this id; later checks fail if another object appears
        // under it.
        m_seen[int(id)] = window;
        m_controls[window] = controlCounts(window);
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (isTextBox(w) || qobject_cast<QComboBox *>(w))
                m_texts.insert(w, textOf(w));
            if (auto *combo = qobject_cast<QComboBox *>(w))
                QObject::connect(combo, &QComboBox::activated, combo,
                                 [this, combo] { m_activated.insert(combo); });
            // For each parent, the option checked at registration becomes the group's baseline; a
            // group with none checked then is not tracked.
            if (auto *option = qobject_cast<QRadioButton *>(w); option && option->isChecked())
                m_options.insert(option->parentWidget(), option);
            // Enabled states are tracked only for the quote window's controls whose names start
            // with "Text".
            if (w->objectName().startsWith("Text"_L1) && w->window() == m_windows.existing(WindowId::quote))
                m_enabled.insert(w, w->isEnabled());
        }
        ++m_counts[u"windows"_s];
    }

    QWidget *mainControl(const QString &name) const
    {
        FormWindow *main = m_windows.existing(WindowId::quote);
        // Null while the quote window does not exist.
        return main ? main->control(name) : nullptr;
    }

    // Whether the step may change a box's text: it acted on the box, or the
    // program defines the change (the values are checked on their own).
    bool mayChange(QWidget *box, bool quoteSent, bool computed) const
    {
        const QString name = box->objectName();
        const FormWindow *window = qobject_cast<FormWindow *>(box->window());
        const auto picked = [this, window](const char16_t *combo) {
            return m_activated.contains(window->control<QComboBox>(QString::fromUtf16(combo)));
        };
        // Piece boxes end in ktxt or ctxt; the fj boxes that the user fills are excluded, so only
        // the boxes a size pick fills qualify.
        const bool pieceBox =
            (name.endsWith("ktxt"_L1) || name.endsWith("ctxt"_L1)) && !name.startsWith("fj"_L1);
        // For example, dzktxt may change after a guigelist pick and city3 after a pick in city1 or
        // city2. Text8 may change only when a quote request went out, and jsrstxt only after a
        // compute on the shown window.
        return m_acted.contains(box) || ((name == "city2"_L1 || name == "city3"_L1) && picked(u"city1")) ||
               (name == "city3"_L1 && picked(u"city2")) || (pieceBox && picked(u"guigelist")) ||
               (name == "Text8"_L1 && quoteSent) || (name == "jsrstxt"_L1 && computed && window == shown());
    }

    QString checkUrl(const QString &url) const
    {
        const QUrl parsed(url);
        const QStringList hosts{QString::fromUtf16(BuildConfig::webHost),
                                QString::fromUtf16(BuildConfig::softHost),
                                QString::fromUtf16(BuildConfig::chatHost)};
        // authority() includes any port and user part, so the host must match one of the three
        // exactly.
        if (parsed.scheme() != "http"_L1 || !hosts.contains(parsed.authority()))
            return u"not an http URL on the vendor host"_s;
        const QStringList fixed{AppTexts::webUrl(u"/zxpic.htm"_s),   AppTexts::webUrl(u"/MemberPrice.htm"_s),
                                AppTexts::webUrl(QString()),         AppTexts::chatLink(),
                                AppTexts::webUrl(u"/news/1.html"_s), AppTexts::webUrl(u"/news/4.html"_s)};
        // The fixed pages are the targets of the link clicks, including the two headline pages set
        // up in randomRun().
        if (fixed.contains(url))
            return {};
        if (url.startsWith(AppTexts::webUrl(u"/AutoPrice.action?bom1="_s))) {
            // The request carries the mobile number the box held.
            return url.contains(u"&pho="_s + m_phoneAtClick + u'&') ? QString()
                                                                    : u"pho is not the typed number"_s;
        }
        return u"an address the program never opens"_s;
    }

    QString check()
    {
        // Windows: the same nine objects, one shown, no stray top-level window.
        int existing = 0;
        // Each window is registered the first time it exists; afterwards the set must return the
        // very same object for its id.
        for (int i = 0; i < windowCount; ++i) {
            FormWindow *w = m_windows.existing(WindowId(i));
            if (!w)
                continue;
            ++existing;
            if (!m_seen[i]) {
                registerWindow(WindowId(i), w);
                const QList<int> counts = m_controls.value(w).values();
                // Right after registration every control name must occur once; later checks only
                // compare against these counts.
                if (std::any_of(counts.cbegin(), counts.cend(), [](int n) { return n != 1; }))
                    return u"window %1 holds a control twice"_s.arg(w->objectName());
            } else if (m_seen[i] != w)
                return u"window %1 is a new object"_s.arg(QLatin1StringView(WindowSet::nameOf(WindowId(i))));
        }
        // List popups and combo list containers are top-level widgets too, so they are left out of
        // the visible count.
        int formWindows = 0, visible = 0;
        const QList<QWidget *> topLevels = QApplication::topLevelWidgets();
        for (QWidget *w : topLevels) {
            formWindows += qobject_cast<FormWindow *>(w) != nullptr;
            visible += w->isVisible() && !(w->windowType() == Qt::Popup) &&
                       !w->inherits("QComboBoxPrivateContainer");
        }
        // A form window outside the set makes the counts differ.
        if (formWindows != existing)
            return u"%1 form windows for %2 in the set"_s.arg(formWindows).arg(existing);
        FormWindow *window = shown();
        if (visible != 1 || !window)
            return u"%1 windows are visible"_s.arg(visible);
        if (m_controls.value(window) != controlCounts(window))
            return u"the controls of %1 changed in number"_s.arg(window->objectName());
        // Set by the end-process callback that randomRun() installs.
        if (m_endCalls)
            return u"a window was closed"_s;

        // Shell and messages.
        const QStringList urls = m_shell.opened.mid(m_shellBefore);
        const QStringList messages = m_messages.shown.mid(m_messagesBefore);
        for (const QString &url : urls) {
            if (const QString error = checkUrl(url); !error.isEmpty())
                return u"shell got %1: %2"_s.arg(url, error);
        }
        for (const QString &message : messages) {
            if (!m_known.contains(message))
                return u"unknown message: %1"_s.arg(message);
        }
        m_counts[u"urls"_s] += int(urls.size());
        m_counts[u"messages"_s] += int(messages.size());

        // Each click on the quote button answers with a request or a
        // message; a click on the compute button with a result or a message.
        const qsizetype requests = std::count_if(urls.cbegin(), urls.cend(), [](const QString &url) {
            return url.contains(u"/AutoPrice.action?"_s);
        });
        // Quote clicks without a request must have been answered by messages; the remaining
        // messages belong to compute clicks. With one quote click, no request, one compute click
        // and two messages, both clicks answered. Three messages would leave two for one compute
        // click and fail, and none would leave -1 and fail.
        const qsizetype quoteMessages = m_quoteClicks - requests;
        const qsizetype computeMessages = messages.size() - quoteMessages;
        if (requests > m_quoteClicks || computeMessages < 0 || computeMessages > m_computeClicks)
            return u"%1 quote and %2 compute clicks gave %3 requests and %4 messages"_s.arg(m_quoteClicks)
                .arg(m_computeClicks)
                .arg(requests)
                .arg(messages.size());
        // Every URL that is not a quote request must come from exactly one link click.
        if (urls.size() - requests != m_linkClicks)
            return u"%1 link clicks opened %2 pages"_s.arg(m_linkClicks).arg(urls.size() - requests);
        const bool quoteSent = requests > 0;
        // A compute click that raised no message counts as computed: one click and no messages
        // gives true.
        const bool computed = m_computeClicks > computeMessages;
        m_counts[u"quotes"_s] += int(requests);
        m_counts[u"quote refusals"_s] += int(m_quoteClicks - requests);
        m_counts[u"computed"_s] += int(m_computeClicks - computeMessages);
        m_counts[u"compute refusals"_s] += int(computeMessages);
        const QString hitName = m_hit ? m_hit->objectName() : QString();

        // Typing landed where it was aimed.
        if (!m_typed.isEmpty())
            return m_typed;

        // Picks come only from picking.
        for (QComboBox *combo : std::as_const(m_activated)) {
            if (!m_pickable.contains(combo))
                return u"%1 raised a pick without being picked from"_s.arg(nameOf(combo));
        }
        m_counts[u"picks"_s] += int(m_activated.size());

        // The changes the program defines did happen.
        if (quoteSent && !textOf(mainControl(u"Text8"_s)).isEmpty())
            return u"Text8 was not emptied by the quote"_s;
        // (A step that picked in several region boxes is judged by the texts alone.)
        const auto regionPicks =
            std::count_if(m_activated.cbegin(), m_activated.cend(),
                          [](const QComboBox *c) { return c->objectName().startsWith("city"_L1); });
        for (QComboBox *combo : std::as_const(m_activated)) {
            const auto *owner = qobject_cast<FormWindow *>(combo->window());
            const QString name = combo->objectName();
            if ((name == "city1"_L1 || name == "city2"_L1) && regionPicks == 1) {
                auto *city3 = owner->control<QComboBox>(u"city3"_s);
                // After a city1 pick city3 must show the placeholder and hold no entries. After a
                // city2 pick it must show the placeholder and hold at least one: max(1, count)
                // equals count only when count is 1 or more.
                if (city3->currentText() != pleaseChoose ||
                    city3->count() != (name == "city1"_L1 ? 0 : std::max(1, city3->count())))
                    return u"city3 was not refilled after a pick in %1"_s.arg(name);
            }
            if (name == "city1"_L1 && regionPicks == 1) {
                auto *city2 = owner->control<QComboBox>(u"city2"_s);
                // city2's first entry must be the placeholder. With more than one entry the box
                // must show the placeholder; with exactly one entry it must show other text.
                if (city2->itemText(0) != pleaseChoose ||
                    (city2->currentText() != pleaseChoose) != (city2->count() == 1))
                    return u"city2 was not refilled after a province pick"_s;
            }
            if (name == "guigelist"_L1 && combo->currentText().contains(u'*')) {
                // A picked size "a*b" must appear in the two piece boxes: "300*600" gives "300" in
                // the k box and "600" in the c box. The tile calculator uses the dz boxes, the
                // boards calculator the db boxes.
                const QStringList pieces = combo->currentText().split(u'*');
                const bool tile = owner->control(u"dzktxt"_s);
                if (textOf(owner->control(tile ? u"dzktxt"_s : u"dbktxt"_s)) != pieces.at(0) ||
                    textOf(owner->control(tile ? u"dzctxt"_s : u"dbctxt"_s)) != pieces.at(1))
                    return u"the size pick %1 did not fill the boxes"_s.arg(combo->currentText());
            }
        }
        if (computed) {
            // Optional minus sign, then digits only.
            static const QRegularExpression whole(u"^-?[0-9]+$"_s);
            if (!whole.match(textOf(window->control(u"jsrstxt"_s))).hasMatch())
                return u"jsrstxt holds no whole number after computing"_s;
        }

        // Every box keeps its text unless the step acted on it or the program defines the change.
        for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
            // A permitted change becomes the new baseline, so later steps compare against the
            // current text.
            const QString now = textOf(it.key());
            if (now == it.value())
                continue;
            if (!mayChange(it.key(), quoteSent, computed))
                return u"%1: \"%2\" became \"%3\" without an action on it"_s.arg(nameOf(it.key()), it.value(),
                                                                                 now);
            it.value() = now;
        }

        // Area fields switch only with a pick of the house type or a count.
        for (auto it = m_enabled.begin(); it != m_enabled.end(); ++it) {
            if (it.key()->isEnabled() == it.value())
                continue;
            const QString name = it.key()->objectName();
            const auto picked = [this](const char16_t *combo) {
                return m_activated.contains(
                    qobject_cast<QComboBox *>(mainControl(QString::fromUtf16(combo))));
            };
            // Text2 to Text4 follow Combo6, Text6 follows Combo4 and Text7 follows Combo5; any
            // other tracked box must not switch at all.
            const bool allowed =
                ((name == "Text2"_L1 || name == "Text3"_L1 || name == "Text4"_L1) && picked(u"Combo6")) ||
                (name == "Text6"_L1 && picked(u"Combo4")) || (name == "Text7"_L1 && picked(u"Combo5"));
            if (!allowed)
                return u"%1 switched without a pick"_s.arg(name);
            it.value() = it.key()->isEnabled();
        }
        if (FormWindow *main = m_windows.existing(WindowId::quote)) {
            // The two characters from index 2 of the house type decide the areas. Text2 and Text4
            // are enabled for both values, Text3 only for "二厅", and all three are disabled for any
            // other value.
            const QString house = main->control<QComboBox>(u"Combo6"_s)->currentText().mid(2, 2);
            if (m_activated.contains(main->control<QComboBox>(u"Combo6"_s))) {
                const bool two = house == u"二厅"_s, one = house == u"一厅"_s;
                if (main->control(u"Text2"_s)->isEnabled() != (two || one) ||
                    main->control(u"Text3"_s)->isEnabled() != two ||
                    main->control(u"Text4"_s)->isEnabled() != (two || one))
                    return u"the area fields do not follow the house type %1"_s.arg(house);
            }
        }

        // Each group of option buttons has exactly one selected, changed only by acting on it.
        for (auto it = m_options.begin(); it != m_options.end(); ++it) {
            QRadioButton *checked = nullptr;
            int count = 0;
            // Only direct children of the group's parent form the group, matching how
            // registerWindow() recorded the baseline.
            for (QRadioButton *option : it.key()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
                if (option->isChecked()) {
                    checked = option;
                    ++count;
                }
            }
            if (count != 1)
                return u"%1 option buttons selected in %2"_s.arg(count).arg(nameOf(it.key()));
            if (checked != it.value()) {
                // m_acted holds controls; a radio button of this group is there when a click or
                // key reached it in this step.
                const bool actedOnGroup = std::any_of(m_acted.cbegin(), m_acted.cend(), [&](QWidget *w) {
                    return qobject_cast<QRadioButton *>(w) && w->parentWidget() == it.key();
                });
                if (!actedOnGroup)
                    return u"%1 was selected without an action on its group"_s.arg(nameOf(checked));
                it.value() = checked;
            }
        }

        // Navigation: the button that took the click decides the window shown.
        if (m_hit && qobject_cast<NavigationBar *>(m_hit->parentWidget())) {
            // Only these bar buttons switch windows; other bar buttons fall through to the link
            // count.
            static const QHash<QString, WindowId> targets{{u"Image0"_s, WindowId::quote},
                                                          {u"Image1"_s, WindowId::toolsIndex},
                                                          {u"Image4"_s, WindowId::instructions}};
            if (const auto target = targets.constFind(hitName); target != targets.cend()) {
                if (window != m_windows.existing(*target))
                    return u"%1 showed %2"_s.arg(nameOf(m_hit), window->objectName());
                ++m_counts[u"switches"_s];
            }
        }
        // Side-menu entries and index tiles of the two calculators show them.
        const QString parentName =
            m_hit && m_hit->parentWidget() ? m_hit->parentWidget()->objectName() : QString();
        if ((parentName == "wkxbjqgjmenu1"_L1 && hitName.startsWith("Picture1("_L1)) ||
            (m_hit && m_hit->window() == m_windows.existing(WindowId::toolsIndex) &&
             hitName.startsWith("Picture2("_L1))) {
            // An entry ending in "(1)" must show the tiles calculator, and any other index the
            // boards calculator.
            const WindowId tool = hitName.endsWith("(1)"_L1) ? WindowId::floorTiles : WindowId::floorBoards;
            if (window != m_windows.existing(tool))
                return u"%1 showed %2"_s.arg(nameOf(m_hit), window->objectName());
            ++m_counts[u"tool switches"_s];
        }
        // The shown window's navigation bar must carry the caption that belongs to it.
        const QString caption = window->navigationBar()->findChild<CaptionLabel *>(u"Label1"_s)->text();
        static const QHash<QString, QString> captions{{u"main"_s, u"自动报价"_s},
                                                      {u"gjfrmindex"_s, u"家装工具"_s},
                                                      {u"shuomingform"_s, u"使用说明"_s},
                                                      {u"gjfrmdzjs"_s, u"家装工具"_s},
                                                      {u"gjfrmdbjs"_s, u"家装工具"_s}};
        if (captions.contains(window->objectName()) && captions.value(window->objectName()) != caption)
            return u"%1 shows the highlight \"%2\""_s.arg(window->objectName(), caption);
        // While a list is open it holds the activation, so the rule applies only when none is
        // open.
        if (QApplication::activeWindow() != window && !QApplication::activePopupWidget())
            return u"the window shown is not the active window, %1 is"_s.arg(
                nameOf(QApplication::activeWindow()));
        // Counts how often each window came into view, for the statistics.
        if (window != m_lastShown) {
            m_lastShown = window;
            ++m_counts[u"shown:"_s + window->objectName()];
        }
        return {};
    }

public:
    // Public so the end-process callback set in randomRun() can raise it; any value above zero
    // fails the next check().
    int m_endCalls = 0;

private:
    WindowSet &m_windows;
    RecordingShell &m_shell;
    RecordingMessages &m_messages;
    QRandomGenerator m_random;
    const QStringList m_known;

    // Indexed by WindowId and zero-initialised, so a null entry means that window has not been
    // registered yet.
    std::array<FormWindow *, windowCount> m_seen{};
    QHash<FormWindow *, QMap<QString, int>> m_controls;
    QHash<QWidget *, QString> m_texts;
    QHash<QWidget *, bool> m_enabled;
    QHash<QWidget *, QRadioButton *> m_options;
    FormWindow *m_lastShown = nullptr;

    // This step.
    QSet<QWidget *> m_acted;
    // Combo boxes this step acted on in a way that can pick; each box in m_activated must be in
    // this set.
    QSet<QComboBox *> m_pickable;
    QSet<QComboBox *> m_activated;
    // The widget that took the last click of this step, or null when no click was sent.
    QWidget *m_hit = nullptr;
    // A failure text found while typing, returned by check() once the shell and message checks
    // have passed.
    QString m_typed;
    QString m_phoneAtClick;
    int m_quoteClicks = 0;
    int m_computeClicks = 0;
    int m_linkClicks = 0;
    qsizetype m_shellBefore = 0;
    qsizetype m_messagesBefore = 0;

    int m_events = 0;
    QStringList m_log;
    // Read once when the run is created.
    const bool m_trace = qEnvironmentVariableIsSet("RIVAV_RANDOMUI_TRACE");
    QMap<QString, int> m_counts;
};

class TestRandomUi : public QObject
{
    Q_OBJECT

private:
    // Shared by all test functions, since each ProgramWindows is built on the same recorders.
    RecordingShell m_shell;
    RecordingMessages m_messages;
    // Read once in initTestCase() and handed to every ProgramWindows the tests build.
    QString m_regionLine;

private Q_SLOTS:
    void initTestCase()
    {
        // The previous handler is saved before the filter is used, because dropPlatformNotes()
        // forwards to it.
        g_qtMessages = qInstallMessageHandler(dropPlatformNotes);
        const FirstLine line = readFirstLineGbk(QStringLiteral(RIVAV_CITY_TXT));
        QCOMPARE(line.status, FirstLine::Status::Ok);
        m_regionLine = line.text;
    }

    // Found by the run: a click on the selected style cleared it, because
    // Qt took the grade buttons in the frame for members of the same group.
    // The first style and grade are selected from the start.
    void optionGroupsKeepOneSelected_data()
    {
        // Columns: the option buttons clicked in order, then the style and the grade expected
        // selected afterwards.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("grade");
        // Option1 to Option5 are styles and Option6 to Option8 grades; Option1 and Option6 are
        // selected at the start.
        QTest::newRow("selected style again") << QStringList{u"Option1"_s} << u"Option1"_s << u"Option6"_s;
        QTest::newRow("selected grade again") << QStringList{u"Option6"_s} << u"Option1"_s << u"Option6"_s;
        QTest::newRow("a style twice")
            << QStringList{u"Option5"_s, u"Option5"_s} << u"Option5"_s << u"Option6"_s;
        QTest::newRow("grade, then style")
            << QStringList{u"Option8"_s, u"Option3"_s, u"Option3"_s} << u"Option3"_s << u"Option8"_s;
        QTest::newRow("style, then grade")
            << QStringList{u"Option2"_s, u"Option7"_s, u"Option7"_s} << u"Option2"_s << u"Option7"_s;
    }
    void optionGroupsKeepOneSelected()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, style);
        QFETCH(QString, grade);
        // Each row builds fresh windows, so earlier rows leave no selection behind.
        ProgramWindows windows({m_shell, m_messages, inertBrowsers()}, m_regionLine,
                               MainWindow::Start::LayoutOnly);
        // An empty end-process action, so a request to end the program runs nothing here.
        windows.setEndProcess([] {});
        windows.show(WindowId::quote);
        FormWindow *main = windows.window(WindowId::quote);
        for (const QString &option : clicks) {
            QWidget *button = main->control(option);
            // Each click lands eight pixels from the button's left edge, at half height.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
        QStringList selected;
        for (int i = 1; i <= 8; ++i) {
            if (main->control<QRadioButton>(u"Option%1"_s.arg(i))->isChecked())
                selected.append(u"Option%1"_s.arg(i));
        }
        // Buttons are gathered in number order, so the style comes before the grade.
        QCOMPARE(selected, (QStringList{style, grade}));
    }

    // Found by the run: typing a listed size into the size list and then
    // leaving the box or pressing Return counted as a pick and filled the
    // piece boxes. Neither does a size not listed, nor the start of one.
    void typedSizeIsNoPick_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("finish");
        // Both calculators are tried with three finishing keys; two more rows type on the tiles
        // calculator only.
        QTest::addColumn<QString>("typed"); // empty: the second entry of the list
        for (const auto &[name, id] :
             {std::pair{"tiles", WindowId::floorTiles}, std::pair{"boards", WindowId::floorBoards}}) {
            QTest::addRow("%s, Return", name) << int(id) << int(Qt::Key_Return) << QString();
            QTest::addRow("%s, Enter", name) << int(id) << int(Qt::Key_Enter) << QString();
            QTest::addRow("%s, Tab", name) << int(id) << int(Qt::Key_Tab) << QString();
        }
        QTest::newRow("size not listed") << int(WindowId::floorTiles) << int(Qt::Key_Return) << u"500*500"_s;
        QTest::newRow("start of a size") << int(WindowId::floorTiles) << int(Qt::Key_Return) << u"30"_s;
    }
    void typedSizeIsNoPick()
    {
        QFETCH(int, window);
        QFETCH(int, finish);
        QFETCH(QString, typed);
        ProgramWindows windows({m_shell, m_messages, inertBrowsers()}, m_regionLine,
                               MainWindow::Start::LayoutOnly);
        windows.setEndProcess([] {});
        windows.show(WindowId(window));
        FormWindow *calculator = windows.window(WindowId(window));
        QVERIFY(QTest::qWaitForWindowActive(calculator));
        auto *sizes = calculator->control<QComboBox>(u"guigelist"_s);
        // The second list entry is typed in full; an entry not in the list, or part of one, is
        // checked the same way.
        const QString entry = typed.isEmpty() ? sizes->itemText(1) : typed;
        QTest::mouseClick(sizes->lineEdit(), Qt::LeftButton);
        // The entry goes key by key into the box, as typing does, not through a list pick.
        QTest::keyClicks(sizes, entry);
        QCOMPARE(sizes->currentText(), entry);
        QTest::keyClick(sizes, Qt::Key(finish));
        // Moving the keyboard to another box makes the size box lose focus, which also counts as
        // leaving it.
        calculator->control(u"fjktxt"_s)->setFocus();
        QCoreApplication::processEvents();
        const QString piece = calculator->objectName() == "gjfrmdzjs"_L1 ? u"dz"_s : u"db"_s;
        // The piece boxes must stay empty, since typing alone is no pick.
        QCOMPARE(calculator->control<QLineEdit>(piece + u"ktxt"_s)->text(), QString());
        QCOMPARE(calculator->control<QLineEdit>(piece + u"ctxt"_s)->text(), QString());
    }

    void randomRun()
    {
        quint32 seed = 20261209;
        // QByteArray::toUInt() gives 0 for text that is not a number, so such a value runs seed 0.
        if (const QByteArray given = qgetenv("RIVAV_RANDOMUI_SEED"); !given.isEmpty())
            seed = given.toUInt();
        int events = defaultEvents;
        // A budget of zero or less makes the loop below run no step.
        if (const QByteArray given = qgetenv("RIVAV_RANDOMUI_EVENTS"); !given.isEmpty())
            events = given.toInt();
        qInfo("seed %u (RIVAV_RANDOMUI_SEED), %d events (RIVAV_RANDOMUI_EVENTS)", seed, events);

        ProgramWindows windows({m_shell, m_messages, inertBrowsers()}, m_regionLine,
                               MainWindow::Start::LayoutOnly);
        RandomRun run(windows, m_shell, m_messages, seed);
        // The test counts end requests instead of ending; check() fails on the first one.
        windows.setEndProcess([&run] { ++run.m_endCalls; });
        auto *main = qobject_cast<MainWindow *>(windows.window(WindowId::quote));
        // Headlines: two web links and two that must never reach the shell.
        static_cast<InertBrowser *>(main->browser(u"WebBrowser1"_s))
            ->setDocument(DomSnapshot{
                {u"INPUT"_s, u"news1"_s, u"第一条"_s, {{u"mysrc"_s, AppTexts::webUrl(u"/news/1.html"_s)}}},
                {u"INPUT"_s, u"news2"_s, u"脚本"_s, {{u"mysrc"_s, u"javascript:alert(1)"_s}}},
                {u"INPUT"_s, u"news3"_s, u"本地"_s, {{u"mysrc"_s, u"file:///etc/passwd"_s}}},
                {u"INPUT"_s, u"news4"_s, u"<b>粗</b>"_s, {{u"mysrc"_s, AppTexts::webUrl(u"/news/4.html"_s)}}},
                {u"INPUT"_s, u"end"_s, u"已结束"_s, {}},
            });
        windows.show(WindowId::quote);
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->tick();
        // The region box must hold its full list before the run starts.
        QCOMPARE(main->control<QComboBox>(u"city1"_s)->count(), 34);
        // Registers every window that exists now as the baseline for all later checks.
        QCOMPARE(run.start(), QString());

        QElapsedTimer clock;
        clock.start();
        int steps = 0;
        // The budget counts input events, not steps; a step that sent nothing still counts as a
        // step.
        while (run.events() < events) {
            ++steps;
            const QString failure = run.step();
            if (!failure.isEmpty()) {
                qInfo("last actions:\n  %s", qPrintable(run.lastActions().join(u"\n  "_s)));
                // Step number and seed in the failure text let the same run be replayed with
                // RIVAV_RANDOMUI_SEED.
                QFAIL(qPrintable(u"step %1 (seed %2): %3"_s.arg(steps).arg(seed).arg(failure)));
            }
        }
        qInfo("seed %u: %d events in %d steps, %lld ms", seed, run.events(), steps, clock.elapsed());
        // After the last step each registered window must still hold each of its controls as often
        // as at registration.
        QCOMPARE(run.finish(), QString());
        qInfo("%s", qPrintable(run.statistics()));
    }
};

QTEST_MAIN(TestRandomUi)
#include "test_randomui.moc"
