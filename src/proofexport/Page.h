#pragma once

#include "DifferenceMarks.h"

#include <QList>
#include <QPainter>
#include <QSizeF>

// Something to write to a file as one page: a comparison of faces in one of its views.
class Page {
public:
    virtual ~Page() = default;
    // In page units: pixels of a PNG at scale 1, points of a PDF.
    virtual QSizeF size() const = 0;
    // Paints on a white page with its top left at the painter's origin.
    virtual void paint(QPainter &painter) const = 0;
    // The difference marks it paints, where it paints them; none for a page without marks.
    virtual QList<DifferenceMark> marks() const { return {}; }
};
