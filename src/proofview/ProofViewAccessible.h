#pragma once

#include <QAccessibleWidget>

class ProofView;

// What a screen reader gets from a proof view: read-only text, the document's, through the
// text interface and as the value; the name is the caller's accessible name.
class ProofViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ProofViewAccessible(ProofView *view);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int *start, int *end) const override;

private:
    ProofView *view() const;
    QString plainText() const;
};

// Makes QAccessible build a ProofViewAccessible for every proof view (once per process).
void installProofViewAccessible();
