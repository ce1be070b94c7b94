#include "AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

constexpr int latestMsecs = 1000;

// Qt draws and shows the window's frame while it handles the first expose;
// work posted before that handling runs after the frame is on screen.
class FirstExposeWatcher : public QObject {
public:
    FirstExposeWatcher(QWindow *window, std::function<void()> post)
        : QObject(window), m_post(std::move(post))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            m_post();
        }
        return false;
    }

private:
    std::function<void()> m_post;
};

} // namespace

void runAfterFirstFrame(QWidget *window, std::function<void()> work)
{
    auto once = std::make_shared<std::function<void()>>(std::move(work));
    auto runOnce = [once] {
        if (*once) {
            const std::function<void()> run = std::move(*once);
            *once = nullptr;
            run();
        }
    };
    QTimer::singleShot(latestMsecs, window, runOnce);
    window->winId();
    new FirstExposeWatcher(window->windowHandle(),
                           [window, runOnce] { QTimer::singleShot(0, window, runOnce); });
}
