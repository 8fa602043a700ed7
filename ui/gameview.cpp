#include "ui/gameview.h"

#include "ui/keys.h"
#include "ui/painting.h"
#include "ui/window_frame.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace ui {
namespace {

// A plain top-level QWidget is a "filler" to a screen reader, which then does
// not announce it when it opens: the game window is a window (AT-SPI "frame").
QAccessibleInterface* gameWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(GameView::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The key's place on the keyboard: on Linux, Qt's platforms give the XKB
// keycode as the native scan code; elsewhere that number means another key.
quint32 xkbKeycode(const QKeyEvent& event)
{
#if defined(Q_OS_LINUX)
    return event.nativeScanCode();
#else
    Q_UNUSED(event);
    return 0;
#endif
}

} // namespace

GameView::GameView(game::Form1& form, QWidget* parent) : QWidget(parent), form_(form)
{
    static const bool rolesInstalled = [] {
        QAccessible::installFactory(gameWindowAccessible);
        return true;
    }();
    Q_UNUSED(rolesInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setFont(windowFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Exact periods: a coarse timer may fire up to 5 % late at short periods.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { run([this] { form_.Timer1_Timer(); }); });
}

void GameView::load()
{
    sync();   // the window's values as created
    show();
    activateWindow();   // the game window takes the keys from the speed dialog
    run([this] { form_.Form_Load(); });
}

// Every call into the game goes through here. A box opened by the game runs
// an event loop inside the handler: ticks and keys that arrive meanwhile are
// dropped, not queued, so no tick runs while a box is open and none is
// replayed afterwards.
template <class Handler>
void GameView::run(Handler&& handler)
{
    if (busy_ || ended_ || closed_)
        return;
    {
        const QScopedValueRollback<bool> running(busy_, true);
        try {
            handler();
        } catch (const game::GameEnded&) {
            ended_ = true;
        }
    }
    if (ended_) {
        timer_.stop();
        hide();
        emit ended();
        return;
    }
    sync();
}

void GameView::sync()
{
    if (form_.Caption != appliedCaption_) {
        appliedCaption_ = form_.Caption;
        setWindowTitle(QString::fromStdString(appliedCaption_));
    }
    applyAccessibleName();
    const game::Rect& frame = form_;
    if (!game::samePlace(frame, appliedFrame_))
        applyFrame();
    if (form_.Timer1.Interval != appliedInterval_) {
        appliedInterval_ = form_.Timer1.Interval;
        if (appliedInterval_ > 0)
            timer_.start(appliedInterval_);
        else
            timer_.stop();   // 0 stops the clock; Qt's interval 0 would spin
    }
    // Only what changed: a tick moves the head and the trail by a few pixels.
    if (const std::optional<QRegion> changes = shown_.takeChanges(form_))
        update(*changes);
    else
        update();
}

// The score labels are painted, not widgets: the window itself tells a screen
// reader the level and both scores, e.g. "Bramlo niveau 2, Score Niveau 30, Score Total 130".
void GameView::applyAccessibleName()
{
    const std::string name = form_.spokenName();
    if (name == appliedAccessibleName_)
        return;
    appliedAccessibleName_ = name;
    setAccessibleName(QString::fromStdString(name));
}

void GameView::applyFrame()
{
    appliedFrame_ = form_;
    placeWindow(*this, form_);
}

void GameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once framed, the window's outer frame gets the game's size.
    whenFramed(*this, [this] { applyFrame(); });
}

void GameView::closeEvent(QCloseEvent* event)
{
    // Closing the game window ends the program once the event loop sees that no
    // window is left; no tick may run in between, lest a box open over a closed game.
    timer_.stop();
    closed_ = true;
    QWidget::closeEvent(event);
}

void GameView::paintEvent(QPaintEvent* event)
{
    // Qt clips the painter to the event's region; objects wholly outside it are skipped.
    QPainter painter(this);
    const QRegion& region = event->region();
    const QColor background = palette().color(QPalette::Window);
    for (const QRect& rect : region)
        painter.fillRect(rect, background);
    paintForm(painter, form_, palette(), region);
}

void GameView::keyPressEvent(QKeyEvent* event)
{
    // A key press is a key that types a character; Shift, Ctrl or F1 type nothing.
    // The keypad with NumLock off, the arrow keys and the top row of an AZERTY
    // keyboard type their digit here.
    const QString text = typedText(event->key(), event->modifiers(), event->text(), xkbKeycode(*event));
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (const QChar c : text) {
        std::int16_t KeyAscii = static_cast<std::int16_t>(c.unicode());
        run([this, &KeyAscii] { form_.Form_KeyPress(KeyAscii); });
    }
}

} // namespace ui
