#pragma once

#include "FaceDetails.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;

// The facts of the face a pane shows, as text the user can select and copy, with a way to the
// face file's folder. Not modal: it stays open beside the window while the user compares.
class FaceDetailsView : public QDialog {
    Q_OBJECT

public:
    FaceDetailsView(int pane, QWidget *parent = nullptr);

    void setDetails(const FaceDetails &details);
    // No face to tell of, and why.
    void setError(const QString &message);

    QTextBrowser *text() const { return m_text; }
    QPushButton *folderButton() const { return m_folder; }

    // The facts as HTML, one "label: value" line each.
    static QString html(const FaceDetails &details);
    // Face file, version and designer as plain lines, for a tooltip.
    static QString summary(const FaceDetails &details);

private:
    void openFolder();

    QTextBrowser *m_text;
    QPushButton *m_folder;
    QString m_path;
};
