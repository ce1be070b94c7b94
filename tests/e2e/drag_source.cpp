// A window that drags the files named on its command line as a file manager
// does, once a mouse button is pressed in it, and prints the action the drop
// target chose: the other half of an XDND drop for the end-to-end tests. It
// stays until it is ended, since the target fetches the files' names from it.
// An argument that starts with "file:" is taken as a URL already encoded, so
// that a name that is not valid UTF-8 can be dragged as its %XX bytes.
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *mime = new QMimeData;
        mime->setUrls(m_urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        std::printf("%s\n", action == Qt::CopyAction   ? "copy"
                            : action == Qt::MoveAction ? "move"
                                                       : "none");
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    // The application object has taken Qt's own options out of argv.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        urls.append(argument.startsWith("file:")
                        ? QUrl::fromEncoded(argument)
                        : QUrl::fromLocalFile(QFile::decodeName(argument)));
    }
    DragSource source(urls);
    source.setGeometry(600, 600, 150, 100);
    source.show();
    return QApplication::exec();
}
