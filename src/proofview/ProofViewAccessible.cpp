/*
 * Answers accessibility queries from the view's QTextDocument, read afresh on each call, so no
 * copy of the text can go stale here. Once installProofViewAccessible has registered the factory,
 * Qt obtains these objects through it. Without a document the text is empty and the count 0.
 */
#include "ProofViewAccessible.h"

#include "ProofView.h"

ProofViewAccessible::ProofViewAccessible(ProofView *view)
    : QAccessibleWidget(view, QAccessible::StaticText)
{
}

void *ProofViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the void pointer: the text interface is a second base, at its own
    // address.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ProofViewAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return plainText();
    return QAccessibleWidget::text(type);
}

void ProofViewAccessible::selection(int, int *start, int *end) const
{
    *start = 0;
    *end = 0;
}

QString ProofViewAccessible::text(int start, int end) const
{
    const QString all = plainText();
    // Out-of-range offsets are clamped: on five characters, (-3, 99) gives all five, and (4, 2)
    // gives an empty string.
    start = std::clamp(start, 0, int(all.size()));
    end = std::clamp(end, start, int(all.size()));
    return all.mid(start, end - start);
}

int ProofViewAccessible::characterCount() const
{
    const QTextDocument *document = view()->document();
    // QTextDocument counts a final paragraph separator that toPlainText omits; an empty document
    // counts 1, so 0 here.
    return document ? document->characterCount() - 1 : 0;
}

void ProofViewAccessible::scrollToSubstring(int start, int)
{
    view()->showPosition(start);
}

QString ProofViewAccessible::attributes(int offset, int *start, int *end) const
{
    *start = offset;
    *end = offset;
    return {};
}

ProofView *ProofViewAccessible::view() const
{
    return static_cast<ProofView *>(widget());
}

QString ProofViewAccessible::plainText() const
{
    const QTextDocument *document = view()->document();
    return document ? document->toPlainText() : QString();
}

namespace {

QAccessibleInterface *proofViewFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ProofView") && object && object->isWidgetType())
        return new ProofViewAccessible(static_cast<ProofView *>(object));
    return nullptr;
}

} // namespace

void installProofViewAccessible()
{
    // The static's initialiser runs once, so repeated calls register one factory.
    static const bool installed = [] {
        QAccessible::installFactory(proofViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
