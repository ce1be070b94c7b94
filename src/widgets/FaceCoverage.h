#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRawFont>
#include <QString>
#include <memory>

class QTextDocument;
class QTextBlock;

// Which characters of a document the face it is drawn in cannot draw. The
// face is the font file Qt picked for the document's font (QRawFont), asked
// through its character map with no fallback. Each block remembers its own
// missing characters, so an edit recounts only the blocks it touched; the
// answers per character are kept per face. Line breaks, controls, format
// characters and variation selectors are never counted: a face need not have
// them for the text to be drawn.
class FaceCoverage : public QObject {
    Q_OBJECT

public:
    struct Missing {
        char32_t codePoint;
        int occurrences;
    };

    explicit FaceCoverage(QTextDocument *document, QObject *parent = nullptr);
    ~FaceCoverage() override;

    // Counts the whole document again in the face that font resolves to, or
    // once the document has text; a font that only differs in size,
    // decoration or fallback keeps the count it has. A family that is not installed is not
    // looked up in Qt (a slow search) nor counted: faceInstalled() says so. The family is
    // the one asked for, where font carries the installed family that stands in for it;
    // empty for the font's own first family.
    void setFace(const QFont &font, const QString &family = {});

    bool faceInstalled() const { return m_installed; }
    // The family of the face actually used, as its file names it.
    QString faceFamily() const;
    // The distinct missing characters in code point order, with how often each occurs.
    QList<Missing> missing() const;
    int distinctMissing() const;
    int occurrences() const;
    // Blocks counted since the face was set; an edit adds only the blocks it touched.
    qint64 blocksCounted() const { return m_blocksCounted; }

    // Whether the face can draw the character; false for a face not installed.
    bool faceHas(char32_t codePoint) const;
    // Texts longer than this are counted as soon as the event loop is free.
    static constexpr int countedAtOnce = 100000;

    // Characters that are never counted (see above).
    static bool isIgnored(char32_t codePoint);

signals:
    void changed();

private:
    struct Tally;
    class BlockMissing;

    void contentsChange(int position, int removed, int added);
    void refreshFace(const QFont &font, const QString &family);
    void resolveFace();
    void recount();
    void countAll();
    void countBlock(QTextBlock block, QStringView text);

    QPointer<QTextDocument> m_document;
    std::shared_ptr<Tally> m_tally;
    QFont m_font;
    QString m_family;
    bool m_hasFont = false;
    bool m_resolved = false;
    QRawFont m_face;
    bool m_installed = true;
    qint64 m_blocksCounted = 0;
    bool m_recountPending = false;
};
