// The floor that the toolkit allows: a bare Qt window of the game window's size
// (600 × 453 logical pixels) with one label and one timer that shows its ticks.
//   bare_window PERIOD     milliseconds; 0 starts no timer

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int period = argc > 1 ? std::atoi(argv[1]) : 100;

    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(600, 453);
    QLabel label(QStringLiteral("0"), &window);
    label.setGeometry(480, 48, 65, 17);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.setNum(++ticks); });
    if (period > 0)
        timer.start(period);

    window.show();
    return QApplication::exec();
}
