// The floor for start-up: a bare Qt window of the same size, built the same
// way. With the argument "text" it also shows one line of text, so it pays
// for loading Qt's font database as every window that draws text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.resize(483, 424);
    if (argc > 1 && QByteArray(argv[1]) == "text")
        new QLabel(QStringLiteral("The quick brown fox"), &window);
    window.show();
    return QApplication::exec();
}
