#pragma once

#include <QFlags>

class QWidget;

// How a child fills its container: stacked at the top or the bottom at its own
// height, or filling the space between those stacks. All span the full width.
enum class TAlign { alNone, alTop, alBottom, alClient };

// Which edges of its container an unaligned child keeps its distance to.
enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

void setAlign(QWidget *control, TAlign align);
TAlign alignOf(const QWidget *control);

// akLeft | akTop unless set.
void setAnchors(QWidget *control, TAnchors anchors);
TAnchors anchorsOf(const QWidget *control);

// Starts laying out the container's children whenever it or an aligned child
// is resized. The anchor distances are taken from the present geometry, so call
// it once the children are placed and the container has its design size.
void enableAlignment(QWidget *container);

// The largest height or width the control could be shown at: the larger of
// its container's extent and its screen's.
int largestShownHeight(const QWidget *control);
int largestShownWidth(const QWidget *control);

// Lays out the container's children now; a no-op for a container without
// alignment. Resizing a hidden widget sends no event until it is shown, so
// code that resizes children of a hidden container calls this.
void realign(QWidget *container);
