// What the month file and typed work tests share: the real form with Ctrl+O and Ctrl+S
// installed, keys pressed in it as a user would, Qt's own modal dialogs answered from the event
// loop, and a test file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/keyboard.h"
#include "app/month_commands.h"
#include "form_test_support.h"
#include "platform/testing/testing.h"
#include "resources/resource.h"

namespace app_test {

// Runs action on the next modal widget of type T once it shows, from the event loop.
template <typename T>
void WhenShown(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (widget == nullptr || !widget->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(widget);
    });
    timer->start();
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MonthKeysFormTest : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        InstallMonthFileKeys();
    }
    void TearDown() override {
        RemoveMonthFileKeys();
        MainFormTest::TearDown();
    }

    // Ctrl and the letter, pressed in a field of the form, as a user would.
    void PressControl(Qt::Key key) {
        // Typing nothing gives the field the focus and its window the activation.
        platform_testing::Type(Field(IDC_DAILY_WAGE), "");
        platform_testing::ProcessEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }
};

}  // namespace app_test
