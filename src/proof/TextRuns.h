#pragma once

#include <QList>
#include <QString>

#include <hb-ot.h>
#include <hb.h>

// A stretch of one paragraph with one bidi embedding level and one script (UTF-16 offsets).
struct TextRun {
    qsizetype start = 0;
    qsizetype length = 0;
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    bool rightToLeft() const { return level & 1; }
};

struct ParagraphRuns {
    bool rightToLeft = false;
    QList<TextRun> runs;
};

// Paragraph direction from its first strong character (FriBiDi), then runs split where the
// level or the script changes; Common and Inherited characters take the script before them.
ParagraphRuns paragraphRuns(const QString &paragraph);
// The runs of [start, end) in visual order, each cut to that range.
QList<TextRun> visualRuns(const QList<TextRun> &logical, qsizetype start, qsizetype end);
