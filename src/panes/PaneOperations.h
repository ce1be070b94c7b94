#pragma once

#include "InvertColor.h"
#include "TColor.h"
#include "TFont.h"

#include <QString>
#include <array>
#include <concepts>
#include <utility>

// The pane operations, written against the few operations they need of the
// components, so they run on the real widgets and on plain objects alike.
namespace panes {

// How many sample panes the window stacks; everything per pane is counted from it.
inline constexpr int paneCount = 3;

// A sample text or a swatch: it draws with a font and has a fill colour.
template <typename T>
concept FontHolder = std::convertible_to<decltype(std::declval<T &>().fontObject()), TFont *> &&
    requires(T &t, TColor c)
{
    t.setColor(c);
};

template <typename T>
concept Swatch =
    FontHolder<T> && std::convertible_to<decltype(std::declval<const T &>().tag()), qint64>;

template <typename T>
concept FaceChooser = std::convertible_to<decltype(std::declval<const T &>().fontName()), QString>;

template <typename T>
concept SizeField = std::convertible_to<decltype(std::declval<const T &>().asInteger()), qint32>;

template <typename T>
concept Toggle = std::convertible_to<decltype(std::declval<const T &>().down()), bool>;

template <typename T>
concept ColorDialog = std::convertible_to<decltype(std::declval<T &>().execute()), bool> &&
    std::convertible_to<decltype(std::declval<T &>().color()), TColor>;

// Pane number to sample text; exactly the entries 1 to paneCount.
template <typename Sample> class TextsByTagTable {
public:
    void set(qint64 tag, Sample *sample)
    {
        if (tag >= 1 && tag <= paneCount)
            m_samples[static_cast<size_t>(tag - 1)] = sample;
    }
    Sample *operator[](qint64 tag) const
    {
        return tag >= 1 && tag <= paneCount ? m_samples[static_cast<size_t>(tag - 1)] : nullptr;
    }

private:
    std::array<Sample *, paneCount> m_samples{};
};

template <FaceChooser Chooser, FontHolder Sample>
void fontlistChange(const Chooser &chooser, Sample &sample)
{
    sample.fontObject()->setName(chooser.fontName());
}

template <SizeField Field, FontHolder Sample> void sizeChange(const Field &field, Sample &sample)
{
    sample.fontObject()->setSize(field.asInteger());
}

template <Toggle Button, FontHolder Sample>
void styleClick(const Button &button, TFont::TFontStyle style, Sample &sample)
{
    TFont *font = sample.fontObject();
    font->setStyle(font->style().setFlag(style, button.down()));
}

// What both colour clicks share: the dialog, then the swatch's fill and its
// caption's complement. Gives the sample of the swatch's pane, or null when
// the dialog was cancelled or the swatch's Tag names no pane.
template <ColorDialog Dialog, Swatch SwatchT, FontHolder Sample>
Sample *pickSwatchColor(Dialog &dialog, SwatchT &swatch, const TextsByTagTable<Sample> &texts,
                        TColor &chosen)
{
    if (!dialog.execute())
        return nullptr;
    chosen = dialog.color();
    swatch.setColor(chosen);
    swatch.fontObject()->setColor(InvertColor(chosen));
    return texts[swatch.tag()];
}

template <ColorDialog Dialog, Swatch SwatchT, FontHolder Sample>
void backgroundClick(Dialog &dialog, SwatchT &swatch, const TextsByTagTable<Sample> &texts)
{
    TColor chosen = clBlack;
    if (Sample *sample = pickSwatchColor(dialog, swatch, texts, chosen))
        sample->setColor(chosen);
}

template <ColorDialog Dialog, Swatch SwatchT, FontHolder Sample>
void foregroundClick(Dialog &dialog, SwatchT &swatch, const TextsByTagTable<Sample> &texts)
{
    TColor chosen = clBlack;
    if (Sample *sample = pickSwatchColor(dialog, swatch, texts, chosen))
        sample->fontObject()->setColor(chosen);
}

// Gives each pane's sample, in pane order, its pane number.
template <FontHolder Sample, std::same_as<Sample *>... Samples>
requires(sizeof...(Samples) == paneCount) void formCreate(TextsByTagTable<Sample> &texts,
                                                          Samples... samples)
{
    qint64 tag = 0;
    (texts.set(++tag, samples), ...);
}

} // namespace panes
