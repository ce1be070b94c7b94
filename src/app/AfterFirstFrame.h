#pragma once

#include <functional>

class QWidget;

// Runs work once, after the window's first frame has been drawn, or a second
// after this call at the latest (a window that starts minimised draws none).
void runAfterFirstFrame(QWidget *window, std::function<void()> work);
