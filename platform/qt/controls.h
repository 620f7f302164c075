// The controls of a dialog: static texts, group frames, push buttons and edit fields.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/win32.h"

class QKeyEvent;

namespace platform_detail {

class StaticText : public QWidget {
  public:
    StaticText(QWidget* parent, const QString& text, DWORD style);
    QString text;
    DWORD windowStyle;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class GroupFrame : public QWidget {
  public:
    GroupFrame(QWidget* parent, const QString& text);
    QString text;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class PushButton : public QPushButton {
  public:
    PushButton(QWidget* parent, const QString& text, DWORD style);
    DWORD windowStyle;
    // Whether the keyboard focus came to the button by Tab or Shift+Tab, which makes it the
    // Enter button while it keeps the focus.
    bool focusedByTab = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class EditField : public QLineEdit {
  public:
    EditField(QWidget* parent, DWORD style);
    DWORD windowStyle;
    // Replaces the text as the program does, without the typing limits.
    void SetTextFromProgram(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    double AvailableTextWidth();
};

}  // namespace platform_detail
