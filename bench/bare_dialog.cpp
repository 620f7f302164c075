// A bare Qt dialog with as many widgets as the main form (131: frames, labels, fields and
// buttons), shown until its first frame is painted: the start-up the form is held to.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setFixedSize(800, 700);
    for (int index = 0; index < 131; ++index) {
        const QRect place(10 + (index % 8) * 98, 10 + (index / 8) * 40, 90, 30);
        QWidget* widget = nullptr;
        if (index < 6) {
            widget = new QGroupBox(QStringLiteral("مزایا"), &dialog);
        } else if (index % 3 == 0) {
            widget = new QLabel(QStringLiteral("دستمزد روزانه"), &dialog);
        } else if (index % 3 == 1) {
            widget = new QLineEdit(QStringLiteral("0.00"), &dialog);
        } else {
            widget = new QPushButton(QString::number(index), &dialog);
        }
        widget->setGeometry(place);
    }
    // The painting of the first frame ends before the events posted during it are handled.
    struct FirstPaint : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return false;
        }
    } firstPaint;
    dialog.installEventFilter(&firstPaint);
    dialog.show();
    return application.exec();
}
