#include "settings/shake_value_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tessary {
namespace {

bool IsDigitKey(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool IsEditingKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Shift:
            return true;
        default:
            return false;
    }
}

// Keys that belong to the dialog, not to the field.
bool IsDialogKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

ShakeValueEdit::ShakeValueEdit(std::function<void()> beep, QWidget* parent)
    : QLineEdit(parent), beep_(std::move(beep)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ShakeValueEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsDialogKey(key)) {
        event->ignore();  // on to the dialog's default and cancel buttons
        return;
    }
    if (IsEditingKey(key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!IsDigitKey(key)) {
        if (beep_) beep_();
        event->accept();
        return;
    }
    // A digit key: only a plain digit character is typed, and only while the
    // field has room for it.
    event->accept();
    const QString typed = event->text();
    const bool plainDigit =
        typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9' &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plainDigit) return;
    if (text().size() - selectedText().size() + 1 > kMaxTypedLength) return;
    insert(typed);
}

void ShakeValueEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click would put the cursor where it landed right after this.
    selectAllAfterPress_ = event->reason() == Qt::MouseFocusReason;
}

void ShakeValueEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectAllAfterPress_) {
        selectAllAfterPress_ = false;
        selectAll();
    }
}

}  // namespace tessary
