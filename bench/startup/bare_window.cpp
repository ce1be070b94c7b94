// The floor for start-up: a bare Qt window of the same size, built the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.resize(483, 424);
    window.show();
    return QApplication::exec();
}
