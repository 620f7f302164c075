// The floor for `zeveruv --print`: the least a Qt program does to write a page like the
// payslip (43 texts in FreeFarsi and 33 lines) as PDF, on the offscreen platform.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QPdfWriter writer(QString::fromLocal8Bit(argc > 1 ? argv[1] : "floor.pdf"));
    writer.setResolution(600);
    QPainter painter(&writer);
    QFont font(QStringLiteral("FreeFarsi"));
    font.setPixelSize(83);
    painter.setFont(font);
    const QString words = QStringLiteral(
        "فیش حقوق و دستمزد ماه سال نام خانوادگی شماره پرسنلی تعداد فرزند دستمزد روزانه ساعات "
        "کارکرد اضافه کاری مرخصی مزایا کسورات حق مسکن بن ماهانه پاداش کار سهم بیمه ساير");
    const QStringList texts = words.split(QLatin1Char(' '));
    for (int index = 0; index < 43; ++index) {
        painter.drawText(QRectF(200 + (index % 6) * 700, 300 + (index / 6) * 300, 650, 150),
                         Qt::AlignRight, texts[index % texts.size()] + QString::number(index));
    }
    for (int index = 0; index < 33; ++index) {
        painter.drawLine(200, 250 + index * 120, 4400, 250 + index * 120);
    }
    return painter.end() ? 0 : 1;
}
