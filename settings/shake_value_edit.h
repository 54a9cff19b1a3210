#pragma once

#include <functional>

#include <QLineEdit>

namespace tessary {

// The amplitude field of the options dialog: takes digit keys (main keyboard
// and keypad), Left, Right, Home, End, Delete, Backspace and Shift; every
// other key sounds `beep` and does nothing. Enter and Escape go on to the
// dialog's default and cancel buttons. At most three digits can be typed,
// the input method stays off and getting the focus selects the whole text.
class ShakeValueEdit : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int kMaxTypedLength = 3;

    ShakeValueEdit(std::function<void()> beep, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<void()> beep_;
    bool selectAllAfterPress_ = false;
};

}  // namespace tessary
