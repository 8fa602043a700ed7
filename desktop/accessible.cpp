// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace desktop {
namespace {

// A one-line text box as Qt describes it, but with its whole text one run of attributes: Qt's gives each
// offset an empty run, and Orca, which splits what it speaks by the runs' languages, drops the last character.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    // The base class supplies the role and geometry. The two text interfaces are implemented here
    // on top of the live QLineEdit, so nothing is cached that could fall out of step with it.
    explicit TextFieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        // Qt reports whatever is connected to these signals as controlled by the field when its
        // relations are asked for.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The result travels as void*, so each interface must be cast to its own base first: with
    // several bases, a bare `this` would be the wrong address for the caller to cast back.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        QString text;
        if (which == QAccessible::Value)
            text = shown();
        // An empty box, or one whose echo mode hides its text, falls through to the base class's
        // answer. The placeholder comes last, so a description set on the widget wins over it.
        if (text.isEmpty())
            text = QAccessibleWidget::text(which);
        if (text.isEmpty() && which == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text which, const QString& text) override
    {
        if (which != QAccessible::Value) {
            QAccessibleWidget::setText(which, text);
            return;
        }
        field()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        // Any echo mode but Normal counts, the same test as in shown(), so the state and the
        // withheld text agree.
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The end offset is exclusive: in "bonus", 1 to 3 gives "on". An end past the text is cut to
    // what is there.
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return shown().mid(startOffset, endOffset - startOffset);
    }
    // Counts the real text, even when shown() withholds it: a hidden "250" still has 3 characters.
    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One line, one font: one run over the whole text (and an empty run past its end).
        const int count = characterCount();
        // The offset just after the last character is outside. For "250", offsets 0 to 2 get the
        // run 0 to 3, while offset 3 gets 3 to 3.
        const bool inside = offset >= 0 && offset < count;
        *startOffset = inside ? 0 : offset;
        *endOffset = inside ? count : offset;
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
            boundary == QAccessible::NoBoundary) {
            // The one line is the whole text, at any offset up to its end.
            *startOffset = 0;
            *endOffset = characterCount();
            return shown();
        }
        // Characters, words and sentences are left to Qt's default, which finds them through
        // text() and characterCount(); it needs a real offset, hence atCursor().
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset, endOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // A line edit has at most one selection, so index 0 is the one valid index; for another index,
    // or with nothing selected, both offsets come back as 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = static_cast<int>(field()->selectionStart());
        *endOffset = static_cast<int>(field()->selectionEnd());
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, not an end: offsets 2 to 5 become start 2, length
        // 3.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where the characters are, for a magnifier or a pointer.

    QRect characterRect(int offset) const override
    {
        // Hidden text is empty here, so every offset of a password gets an empty rectangle.
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        // From the cursor's place, which Qt tells, by the width of the text between.
        const QFontMetrics metrics(field()->font());
        const int cursor = field()->cursorPosition();
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // With the caret at x 40 before offset 2 and characters 8 pixels wide, offset 0 lies at 40
        // + 0 - 16 = 24. Starting from the caret takes in the field's margins and horizontal
        // scrolling.
        const int x =
            caret.x() + metrics.horizontalAdvance(text.left(offset)) - metrics.horizontalAdvance(text.left(cursor));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The field keeps its cursor in view, so moving the cursor is what scrolls. The start goes
        // last: that is where the cursor stays.
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // QLineEdit::setText() works on a read-only field too, so the refusal has to be made here,
        // for insertion and deletion as well.
        if (field()->isReadOnly())
            return;
        QString whole = field()->text();
        const auto size = whole.size();
        const auto start = std::clamp<qsizetype>(startOffset, 0, size);
        // Clamped from start upwards, so a reversed range becomes an insertion at start and the
        // length below is never negative.
        const auto end = std::clamp<qsizetype>(endOffset, start, size);
        whole.replace(start, end - start, text);
        field()->setText(whole);
        // setText() leaves the cursor at the end, so it is placed after the new text: replacing 1
        // to 2 of "250" with "75" gives "2750", cursor at 3.
        field()->setCursorPosition(static_cast<int>(start + text.size()));
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // The text as shown: a password's characters are not told.
    QString shown() const { return field()->echoMode() == QLineEdit::Normal ? field()->text() : QString(); }

    // -2 stands for the cursor's place.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// The game window as an AT-SPI "frame", with its description: a plain top-level QWidget is a
// "filler", which a screen reader does not announce when it opens.
class DescribedWindowAccessible : public QAccessibleWidget {
public:
    DescribedWindowAccessible(QWidget* widget, const DescribedWindow& window)
        : QAccessibleWidget(widget, QAccessible::Window), window_(window)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        // Asked of the window at each request, so the answer is current without any change being
        // signalled.
        if (which == QAccessible::Description)
            return window_.description();
        return QAccessibleWidget::text(which);
    }

private:
    // The same object as the widget, seen through its other base, so it lives as long as the
    // widget does.
    const DescribedWindow& window_;
};

// Qt calls this with the object's class name, then its base classes' names, until an interface
// comes back; null lets it go on to its own. Qt owns what is returned.
QAccessibleInterface* gameAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // DescribedWindow is no QObject, so qobject_cast cannot find it; the cast crosses from one
    // base of the window to the other.
    if (const auto* window = dynamic_cast<const DescribedWindow*>(widget))
        return new DescribedWindowAccessible(widget, *window);
    if (object->objectName() == QLatin1String(announcerName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // A class derived from QLineEdit matches too, once Qt reaches that base's name.
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        return new TextFieldAccessible(static_cast<QLineEdit*>(widget));
    return nullptr;
}

} // namespace

void installAccessibles()
{
    // The static's initialiser runs on the first call alone, so both Form2 and GameView can call
    // this from their constructors, whichever comes first.
    static const bool installed = [] {
        QAccessible::installFactory(gameAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace desktop
