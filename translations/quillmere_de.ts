<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AccessibleTexts</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Size steps, pane %1</source>
        <translation>Größenschritte, Bereich %1</translation>
    </message>
    <message>
        <source>Its upper-left half steps the size up, its lower-right half down</source>
        <translation>Die obere linke Hälfte vergrößert, die untere rechte Hälfte verkleinert die Größe</translation>
    </message>
    <message>
        <source>Splitter, pane %1</source>
        <translation>Teiler, Bereich %1</translation>
    </message>
    <message>
        <source>Drag to change the height of pane %1</source>
        <translation>Ziehen, um die Höhe von Bereich %1 zu ändern</translation>
    </message>
    <message>
        <source>Filter faces, pane %1</source>
        <translation>Schriftarten filtern, Bereich %1</translation>
    </message>
</context>
<context>
    <name>AxisPanel</name>
    <message>
        <source>This face has no variable axes</source>
        <translation>Diese Schrift hat keine variablen Achsen</translation>
    </message>
    <message>
        <source>Set every axis to one of the face&apos;s named instances</source>
        <translation>Alle Achsen auf eine der benannten Instanzen der Schrift setzen</translation>
    </message>
    <message>
        <source>&amp;Instance:</source>
        <translation>&amp;Instanz:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Put every axis back at its default</source>
        <translation>Alle Achsen auf ihren Standardwert zurücksetzen</translation>
    </message>
    <message>
        <source>Instance, pane %1</source>
        <translation>Instanz, Bereich %1</translation>
    </message>
    <message>
        <source>Reset axes, pane %1</source>
        <translation>Achsen zurücksetzen, Bereich %1</translation>
    </message>
    <message>
        <source>Axes, pane %1</source>
        <translation>Achsen, Bereich %1</translation>
    </message>
    <message>
        <source>(unnamed instance)</source>
        <translation>(unbenannte Instanz)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>AxisRow</name>
    <message>
        <source>%1 to %2, default %3</source>
        <translation>%1 bis %2, Standard %3</translation>
    </message>
    <message>
        <source> &lt;small style=&quot;color: gray&quot;&gt;hidden&lt;/small&gt;</source>
        <translation> &lt;small style=&quot;color: gray&quot;&gt;verborgen&lt;/small&gt;</translation>
    </message>
    <message>
        <source>The face marks this axis as one that programs set, not users; it can still be moved here</source>
        <translation>Die Schrift kennzeichnet diese Achse als eine, die Programme setzen, nicht Benutzer; hier lässt sie sich trotzdem verschieben</translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation>%1, Bereich %2</translation>
    </message>
    <message>
        <source>%1 value, pane %2</source>
        <translation>Wert %1, Bereich %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>With --proof: the sample text (default: a short sample of letters, figures and punctuation).</source>
        <translation>Mit --proof: der Mustertext (Vorgabe: ein kurzes Muster aus Buchstaben, Ziffern und Satzzeichen).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>With --proof: the sample text from a UTF-8 file.</source>
        <translation>Mit --proof: der Mustertext aus einer UTF-8-Datei.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>With --proof: the size in pixels (default 36).</source>
        <translation>Mit --proof: die Größe in Pixeln (Vorgabe 36).</translation>
    </message>
    <message>
        <source>With --proof: pixels per page unit in a PNG (default 1).</source>
        <translation>Mit --proof: Pixel je Seiteneinheit in einem PNG (Vorgabe 1).</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>ANSICHT</translation>
    </message>
    <message>
        <source>SPEC</source>
        <translation>ANGABE</translation>
    </message>
    <message>
        <source>With --proof: OpenType features for every font, comma-separated (smcp,onum,-liga,ss01=1).</source>
        <translation>Mit --proof: OpenType-Merkmale für jede Schrift, durch Kommas getrennt (smcp,onum,-liga,ss01=1).</translation>
    </message>
    <message>
        <source>With --proof: variable axis positions for every font, comma-separated (wght=700,wdth=80).</source>
        <translation>Mit --proof: Stellungen der variablen Achsen für jede Schrift, durch Kommas getrennt (wght=700,wdth=80).</translation>
    </message>
    <message>
        <source>Write the comparison of the FILEs to OUT (.png, .pdf or .svg) and exit, without a window.</source>
        <translation>Den Vergleich der DATEIen nach AUSGABE (.png, .pdf oder .svg) schreiben und ohne Fenster beenden.</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>AUSGABE</translation>
    </message>
    <message>
        <source>Option &apos;--%1&apos; goes only with &apos;--proof&apos;.</source>
        <translation>Die Option „--%1“ gibt es nur mit „--proof“.</translation>
    </message>
    <message>
        <source>With --proof: the view; &quot;panes&quot; (the default), one proof below the other; &quot;overlay&quot;, the proofs over each other in colours; &quot;columns&quot;, each character above its match.</source>
        <translation>Mit --proof: die Ansicht; „panes“ (Vorgabe), ein Abzug unter dem anderen; „overlay“, die Abzüge farbig übereinander; „columns“, jedes Zeichen über seinem Gegenstück.</translation>
    </message>
    <message>
        <source>With --proof and two fonts: mark where their glyphs differ, list the differences on standard output and exit with status 1 if there are any.</source>
        <translation>Mit --proof und zwei Schriften: markieren, wo sich ihre Glyphen unterscheiden, die Unterschiede auf der Standardausgabe auflisten und mit Status 1 enden, wenn es welche gibt.</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>Compare panes</source>
        <translation>Bereiche vergleichen</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation>&amp;Ansicht:</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Überlagert</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Panes</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Common &amp;size:</source>
        <translation>Gemeinsame &amp;Größe:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Common size</source>
        <translation>Gemeinsame Größe</translation>
    </message>
    <message>
        <source>Pane &amp;%1:</source>
        <translation>Bereich &amp;%1:</translation>
    </message>
    <message>
        <source>Opacity of pane %1</source>
        <translation>Deckkraft von Bereich %1</translation>
    </message>
    <message>
        <source>Opacity of pane %1 in the overlay</source>
        <translation>Deckkraft von Bereich %1 in der Überlagerung</translation>
    </message>
    <message>
        <source>PNG s&amp;cale:</source>
        <translation>PNG-&amp;Maßstab:</translation>
    </message>
    <message>
        <source>Scale of an exported PNG</source>
        <translation>Maßstab eines exportierten PNG</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>Comparison of the panes</source>
        <translation>Vergleich der Bereiche</translation>
    </message>
    <message>
        <source>Export comparison</source>
        <translation>Vergleich exportieren</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>SVG (*.svg)</source>
        <translation>SVG (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Opacity in the overlay:</source>
        <translation>Deckkraft in der Überlagerung:</translation>
    </message>
    <message>
        <source>comparison</source>
        <translation>Vergleich</translation>
    </message>
</context>
<context>
    <name>ComparedPanes</name>
    <message>
        <source>Pane %1: %2</source>
        <translation>Bereich %1: %2</translation>
    </message>
    <message>
        <source>The panes&apos; texts differ: every face shows pane 1&apos;s text.</source>
        <translation>Die Texte der Bereiche unterscheiden sich: jede Schrift zeigt den Text von Bereich 1.</translation>
    </message>
</context>
<context>
    <name>ComparisonPage</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>features %1</source>
        <translation>Merkmale %1</translation>
    </message>
    <message>
        <source>axes %1</source>
        <translation>Achsen %1</translation>
    </message>
</context>
<context>
    <name>CoverageMark</name>
    <message>
        <source>Show missing characters as the face draws them</source>
        <translation>Fehlende Zeichen so zeigen, wie die Schrift sie zeichnet</translation>
    </message>
    <message>
        <source>Show as this face draws them</source>
        <translation>So zeigen, wie diese Schrift sie zeichnet</translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation>%1, Bereich %2</translation>
    </message>
    <message>
        <source>Draws the characters that the face of pane %1 lacks as the face&apos;s own missing-glyph shape, not in another font</source>
        <translation>Zeichnet die Zeichen, die der Schrift von Bereich %1 fehlen, mit deren eigenem Ersatzzeichen statt in einer anderen Schrift</translation>
    </message>
    <message numerus="yes">
        <source>, … and %n more</source>
        <translation>
            <numerusform>, … und %n weiteres</numerusform>
            <numerusform>, … und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not installed: another face is shown</source>
        <translation>%1 ist nicht installiert: eine andere Schrift wird gezeigt</translation>
    </message>
    <message>
        <source>The face %1 is not installed, so its characters cannot be checked; the sample is drawn in a face the system chose.</source>
        <translation>Die Schrift %1 ist nicht installiert, daher lassen sich ihre Zeichen nicht prüfen; das Muster wird in einer vom System gewählten Schrift gezeichnet.</translation>
    </message>
    <message>
        <source>1 character not in this face</source>
        <translation>1 Zeichen fehlt in dieser Schrift</translation>
    </message>
    <message numerus="yes">
        <source>%n characters not in this face</source>
        <translation>
            <numerusform>%n Zeichen fehlt in dieser Schrift</numerusform>
            <numerusform>%n Zeichen fehlen in dieser Schrift</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in %1 (1 occurrence):
%2</source>
        <translation>Fehlt in %1 (1 Vorkommen):
%2</translation>
    </message>
    <message numerus="yes">
        <source>Not in %1 (%n occurrences):
%2</source>
        <translation>
            <numerusform>Fehlt in %1 (%n Vorkommen):
%2</numerusform>
            <numerusform>Fehlt in %1 (%n Vorkommen):
%2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DifferenceListModel</name>
    <message>
        <source>Differences need two panes with a face each.</source>
        <translation>Für Unterschiede braucht es zwei Bereiche mit je einer Schrift.</translation>
    </message>
    <message>
        <source>pane %1 (%2)</source>
        <translation>Bereich %1 (%2)</translation>
    </message>
    <message>
        <source>No differences between %1 and %2.</source>
        <translation>Keine Unterschiede zwischen %1 und %2.</translation>
    </message>
    <message>
        <source>1 difference between %1 and %2:</source>
        <translation>1 Unterschied zwischen %1 und %2:</translation>
    </message>
    <message numerus="yes">
        <source>%n differences between %1 and %2:</source>
        <translation>
            <numerusform>%n Unterschied zwischen %1 und %2:</numerusform>
            <numerusform>%n Unterschiede zwischen %1 und %2:</numerusform>
        </translation>
    </message>
    <message>
        <source>Pane 1 has no text to compare: type a sample there.</source>
        <translation>Bereich 1 hat keinen Text zum Vergleichen: Geben Sie dort ein Muster ein.</translation>
    </message>
</context>
<context>
    <name>Differences</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 → %2 units</source>
        <translation>%1 → %2 Einheiten</translation>
    </message>
    <message>
        <source>outline</source>
        <translation>Umriss</translation>
    </message>
    <message>
        <source>advance width %1</source>
        <translation>Dickte %1</translation>
    </message>
    <message>
        <source>kerning %1</source>
        <translation>Unterschneidung %1</translation>
    </message>
    <message>
        <source>placement</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>ligature in one build only</source>
        <translation>Ligatur nur in einer Fassung</translation>
    </message>
    <message>
        <source>substituted differently (%1 glyphs → %2)</source>
        <translation>anders ersetzt (%1 Glyphen → %2)</translation>
    </message>
</context>
<context>
    <name>FaceDetails</name>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>designer</source>
        <translation>Gestalter</translation>
    </message>
    <message>
        <source>foundry</source>
        <translation>Schriftgießerei</translation>
    </message>
    <message>
        <source>licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>TrueType</source>
        <translation>TrueType</translation>
    </message>
    <message>
        <source>CFF</source>
        <translation>CFF</translation>
    </message>
    <message>
        <source>CFF2</source>
        <translation>CFF2</translation>
    </message>
    <message>
        <source>no outline table</source>
        <translation>keine Konturtabelle</translation>
    </message>
    <message>
        <source>variable</source>
        <translation>variabel</translation>
    </message>
    <message>
        <source>face %1 of %2 in a collection</source>
        <translation>Schnitt %1 von %2 einer Sammlung</translation>
    </message>
    <message>
        <source>unpacked from %1</source>
        <translation>entpackt aus %1</translation>
    </message>
    <message>
        <source>%1: %2 %3 to %4, default %5</source>
        <translation>%1: %2 %3 bis %4, Vorgabe %5</translation>
    </message>
</context>
<context>
    <name>FaceDetailsView</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>vendor %1</source>
        <translation>Hersteller %1</translation>
    </message>
    <message>
        <source>The naming table (name) is damaged: the face&apos;s %1 cannot be read.</source>
        <translation>Die Namenstabelle (name) ist beschädigt: %1 der Schriftart kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The face does not give its %1.</source>
        <translation>Die Schriftart nennt keine Angabe zu: %1.</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Enthaltenden Ordner öffnen</translation>
    </message>
    <message>
        <source>Face details, pane %1</source>
        <translation>Details zur Schriftart, Bereich %1</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Designer:</source>
        <translation>Gestalter:</translation>
    </message>
    <message>
        <source>Foundry:</source>
        <translation>Schriftgießerei:</translation>
    </message>
    <message>
        <source>Licence:</source>
        <translation>Lizenz:</translation>
    </message>
    <message>
        <source>Licence URL:</source>
        <translation>Lizenz-URL:</translation>
    </message>
    <message>
        <source>Glyphs:</source>
        <translation>Glyphen:</translation>
    </message>
    <message>
        <source>Scripts:</source>
        <translation>Schriftsysteme:</translation>
    </message>
    <message>
        <source>Layout scripts:</source>
        <translation>Layout-Schriftsysteme:</translation>
    </message>
    <message>
        <source>Features:</source>
        <translation>Merkmale:</translation>
    </message>
    <message>
        <source>Axes:</source>
        <translation>Achsen:</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Designer: %1</source>
        <translation>Gestalter: %1</translation>
    </message>
</context>
<context>
    <name>FacePopup</name>
    <message>
        <source>Filter faces</source>
        <translation>Schriftarten filtern</translation>
    </message>
</context>
<context>
    <name>FaceProblems</name>
    <message>
        <source>The font header (head) is damaged: the face is drawn at a guessed size.</source>
        <translation>Der Schriftkopf (head) ist beschädigt: die Schrift wird in einer geschätzten Größe gezeichnet.</translation>
    </message>
    <message>
        <source>The glyph count (maxp) is damaged: no glyph can be drawn.</source>
        <translation>Die Glyphenanzahl (maxp) ist beschädigt: keine Glyphe lässt sich zeichnen.</translation>
    </message>
    <message>
        <source>The character map (cmap) is damaged: every character is shown as missing.</source>
        <translation>Die Zeichenzuordnung (cmap) ist beschädigt: jedes Zeichen wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>The glyph outlines (glyf) are damaged: glyphs are drawn blank.</source>
        <translation>Die Glyphenumrisse (glyf) sind beschädigt: Glyphen werden leer gezeichnet.</translation>
    </message>
    <message>
        <source>The glyph outlines (CFF) are damaged: glyphs are drawn blank.</source>
        <translation>Die Glyphenumrisse (CFF) sind beschädigt: Glyphen werden leer gezeichnet.</translation>
    </message>
    <message>
        <source>The glyph outlines (CFF2) are damaged: glyphs are drawn blank.</source>
        <translation>Die Glyphenumrisse (CFF2) sind beschädigt: Glyphen werden leer gezeichnet.</translation>
    </message>
    <message>
        <source>The substitution table (GSUB) is damaged: substitutions such as ligatures and small capitals are not shown.</source>
        <translation>Die Ersetzungstabelle (GSUB) ist beschädigt: Ersetzungen wie Ligaturen und Kapitälchen werden nicht gezeigt.</translation>
    </message>
    <message>
        <source>The positioning table (GPOS) is damaged: kerning and mark positions are not shown.</source>
        <translation>Die Positionierungstabelle (GPOS) ist beschädigt: Unterschneidung und Positionen diakritischer Zeichen werden nicht gezeigt.</translation>
    </message>
    <message>
        <source>The variations table (fvar) is damaged: the face&apos;s axes and named instances are not shown.</source>
        <translation>Die Variationstabelle (fvar) ist beschädigt: die Achsen und benannten Instanzen der Schrift werden nicht gezeigt.</translation>
    </message>
    <message>
        <source>The naming table (name) is damaged: the face&apos;s own names for its axes, instances and stylistic sets are not shown.</source>
        <translation>Die Namenstabelle (name) ist beschädigt: die eigenen Namen der Schrift für ihre Achsen, Instanzen und Stilsätze werden nicht gezeigt.</translation>
    </message>
</context>
<context>
    <name>FeatureNames</name>
    <message>
        <source>Access all alternates</source>
        <translation>Zugriff auf alle Alternativen</translation>
    </message>
    <message>
        <source>Above-base mark positioning</source>
        <translation>Positionierung von Zeichen über der Basis</translation>
    </message>
    <message>
        <source>Alternative fractions</source>
        <translation>Alternative Brüche</translation>
    </message>
    <message>
        <source>Below-base mark positioning</source>
        <translation>Positionierung von Zeichen unter der Basis</translation>
    </message>
    <message>
        <source>Petite capitals from capitals</source>
        <translation>Petite Caps aus Großbuchstaben</translation>
    </message>
    <message>
        <source>Small capitals from capitals</source>
        <translation>Kapitälchen aus Großbuchstaben</translation>
    </message>
    <message>
        <source>Contextual alternates</source>
        <translation>Kontextbedingte Alternativen</translation>
    </message>
    <message>
        <source>Case-sensitive forms</source>
        <translation>Versalformen</translation>
    </message>
    <message>
        <source>Glyph composition / decomposition</source>
        <translation>Glyphenzusammensetzung / -zerlegung</translation>
    </message>
    <message>
        <source>Contextual ligatures</source>
        <translation>Kontextbedingte Ligaturen</translation>
    </message>
    <message>
        <source>Capital spacing</source>
        <translation>Versalausgleich</translation>
    </message>
    <message>
        <source>Contextual swash</source>
        <translation>Kontextbedingte Schwungbuchstaben</translation>
    </message>
    <message>
        <source>Cursive positioning</source>
        <translation>Kursive Positionierung</translation>
    </message>
    <message>
        <source>Distances</source>
        <translation>Abstände</translation>
    </message>
    <message>
        <source>Discretionary ligatures</source>
        <translation>Bedingte Ligaturen</translation>
    </message>
    <message>
        <source>Denominators</source>
        <translation>Nenner</translation>
    </message>
    <message>
        <source>Expert forms</source>
        <translation>Expertenformen</translation>
    </message>
    <message>
        <source>Terminal forms</source>
        <translation>Endformen</translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation>Brüche</translation>
    </message>
    <message>
        <source>Full widths</source>
        <translation>Volle Breiten</translation>
    </message>
    <message>
        <source>Historical forms</source>
        <translation>Historische Formen</translation>
    </message>
    <message>
        <source>Historical ligatures</source>
        <translation>Historische Ligaturen</translation>
    </message>
    <message>
        <source>Half widths</source>
        <translation>Halbe Breiten</translation>
    </message>
    <message>
        <source>Initial forms</source>
        <translation>Anfangsformen</translation>
    </message>
    <message>
        <source>Isolated forms</source>
        <translation>Isolierte Formen</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>Kursive</translation>
    </message>
    <message>
        <source>Justification alternates</source>
        <translation>Alternativen für den Blocksatz</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>Unterschneidung</translation>
    </message>
    <message>
        <source>Standard ligatures</source>
        <translation>Standardligaturen</translation>
    </message>
    <message>
        <source>Lining figures</source>
        <translation>Versalziffern</translation>
    </message>
    <message>
        <source>Localized forms</source>
        <translation>Lokalisierte Formen</translation>
    </message>
    <message>
        <source>Mark positioning</source>
        <translation>Positionierung diakritischer Zeichen</translation>
    </message>
    <message>
        <source>Medial forms</source>
        <translation>Mittelformen</translation>
    </message>
    <message>
        <source>Mark to mark positioning</source>
        <translation>Positionierung diakritischer Zeichen zueinander</translation>
    </message>
    <message>
        <source>Alternate annotation forms</source>
        <translation>Alternative Anmerkungsformen</translation>
    </message>
    <message>
        <source>Numerators</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Oldstyle figures</source>
        <translation>Mediävalziffern</translation>
    </message>
    <message>
        <source>Ordinals</source>
        <translation>Ordinalzeichen</translation>
    </message>
    <message>
        <source>Ornaments</source>
        <translation>Ornamente</translation>
    </message>
    <message>
        <source>Petite capitals</source>
        <translation>Petite Caps</translation>
    </message>
    <message>
        <source>Proportional figures</source>
        <translation>Proportionalziffern</translation>
    </message>
    <message>
        <source>Proportional widths</source>
        <translation>Proportionale Breiten</translation>
    </message>
    <message>
        <source>Required contextual alternates</source>
        <translation>Erforderliche kontextbedingte Alternativen</translation>
    </message>
    <message>
        <source>Required ligatures</source>
        <translation>Erforderliche Ligaturen</translation>
    </message>
    <message>
        <source>Required variation alternates</source>
        <translation>Erforderliche Variationsalternativen</translation>
    </message>
    <message>
        <source>Stylistic alternates</source>
        <translation>Stilistische Alternativen</translation>
    </message>
    <message>
        <source>Scientific inferiors</source>
        <translation>Wissenschaftliche Tiefstellung</translation>
    </message>
    <message>
        <source>Small capitals</source>
        <translation>Kapitälchen</translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation>Tiefgestellt</translation>
    </message>
    <message>
        <source>Superscript</source>
        <translation>Hochgestellt</translation>
    </message>
    <message>
        <source>Swash</source>
        <translation>Schwungbuchstaben</translation>
    </message>
    <message>
        <source>Titling</source>
        <translation>Titelschrift</translation>
    </message>
    <message>
        <source>Tabular figures</source>
        <translation>Tabellenziffern</translation>
    </message>
    <message>
        <source>Unicase</source>
        <translation>Unicase</translation>
    </message>
    <message>
        <source>Vertical writing</source>
        <translation>Vertikale Schreibweise</translation>
    </message>
    <message>
        <source>Slashed zero</source>
        <translation>Durchgestrichene Null</translation>
    </message>
    <message>
        <source>Stylistic set %1</source>
        <translation>Stilsatz %1</translation>
    </message>
    <message>
        <source>Character variant %1</source>
        <translation>Zeichenvariante %1</translation>
    </message>
</context>
<context>
    <name>FeaturePanel</name>
    <message>
        <source>This face has no OpenType features</source>
        <translation>Diese Schrift hat keine OpenType-Merkmale</translation>
    </message>
    <message>
        <source>Reset all</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message>
        <source>Leave every feature at its default</source>
        <translation>Alle Merkmale auf ihrem Standard belassen</translation>
    </message>
    <message>
        <source>Reset all features, pane %1</source>
        <translation>Alle Merkmale zurücksetzen, Bereich %1</translation>
    </message>
    <message>
        <source>Features, pane %1</source>
        <translation>Merkmale, Bereich %1</translation>
    </message>
</context>
<context>
    <name>FeatureRow</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1: on unless turned off</source>
        <translation>%1: ein, solange nicht ausgeschaltet</translation>
    </message>
    <message>
        <source>%1: off unless turned on</source>
        <translation>%1: aus, solange nicht eingeschaltet</translation>
    </message>
    <message numerus="yes">
        <source>Which of the %n alternates to use</source>
        <translation>
            <numerusform>Welche der %n Alternative zu verwenden ist</numerusform>
            <numerusform>Welche der %n Alternativen zu verwenden ist</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation>%1, Bereich %2</translation>
    </message>
    <message>
        <source>%1 alternate, pane %2</source>
        <translation>Alternative für %1, Bereich %2</translation>
    </message>
</context>
<context>
    <name>FontFiles</name>
    <message>
        <source>Not a font file: %1.</source>
        <translation>Keine Schriftdatei: %1.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it was changed on disk while it was read</source>
        <translation>sie wurde beim Lesen auf der Festplatte geändert</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>InstanceWindow</name>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>Pane %1</source>
        <translation>Bereich %1</translation>
    </message>
    <message>
        <source>Toolbar, pane %1</source>
        <translation>Werkzeugleiste, Bereich %1</translation>
    </message>
    <message>
        <source>Face, pane %1</source>
        <translation>Schriftart, Bereich %1</translation>
    </message>
    <message>
        <source>The font face of the sample in pane %1</source>
        <translation>Die Schriftart des Musters in Bereich %1</translation>
    </message>
    <message>
        <source>Size, pane %1</source>
        <translation>Größe, Bereich %1</translation>
    </message>
    <message>
        <source>The font size in points, 1 to 120, of the sample in pane %1</source>
        <translation>Die Schriftgröße in Punkt, 1 bis 120, des Musters in Bereich %1</translation>
    </message>
    <message>
        <source>Bold, pane %1</source>
        <translation>Fett, Bereich %1</translation>
    </message>
    <message>
        <source>Turns bold on or off in the sample of pane %1</source>
        <translation>Schaltet Fettdruck im Muster von Bereich %1 ein oder aus</translation>
    </message>
    <message>
        <source>Italic, pane %1</source>
        <translation>Kursiv, Bereich %1</translation>
    </message>
    <message>
        <source>Turns italic on or off in the sample of pane %1</source>
        <translation>Schaltet Kursivschrift im Muster von Bereich %1 ein oder aus</translation>
    </message>
    <message>
        <source>Underline, pane %1</source>
        <translation>Unterstrichen, Bereich %1</translation>
    </message>
    <message>
        <source>Turns underline on or off in the sample of pane %1</source>
        <translation>Schaltet Unterstreichung im Muster von Bereich %1 ein oder aus</translation>
    </message>
    <message>
        <source>Strikeout, pane %1</source>
        <translation>Durchgestrichen, Bereich %1</translation>
    </message>
    <message>
        <source>Turns strikeout on or off in the sample of pane %1</source>
        <translation>Schaltet Durchstreichung im Muster von Bereich %1 ein oder aus</translation>
    </message>
    <message>
        <source>Colours, pane %1</source>
        <translation>Farben, Bereich %1</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Background, pane %1</source>
        <translation>Hintergrund, Bereich %1</translation>
    </message>
    <message>
        <source>Chooses the background colour of the sample in pane %1</source>
        <translation>Wählt die Hintergrundfarbe des Musters in Bereich %1</translation>
    </message>
    <message>
        <source>Foreground</source>
        <translation>Vordergrund</translation>
    </message>
    <message>
        <source>Foreground, pane %1</source>
        <translation>Vordergrund, Bereich %1</translation>
    </message>
    <message>
        <source>Chooses the text colour of the sample in pane %1</source>
        <translation>Wählt die Textfarbe des Musters in Bereich %1</translation>
    </message>
    <message>
        <source>Sample, pane %1</source>
        <translation>Muster, Bereich %1</translation>
    </message>
    <message>
        <source>Sample text, pane %1</source>
        <translation>Mustertext, Bereich %1</translation>
    </message>
    <message>
        <source>The sample text of pane %1, drawn in its font</source>
        <translation>Der Mustertext von Bereich %1, in seiner Schrift gezeichnet</translation>
    </message>
    <message>
        <source>Type a sample here, then choose a face above</source>
        <translation>Hier ein Muster eingeben, dann oben eine Schriftart wählen</translation>
    </message>
    <message>
        <source>Choose a face</source>
        <translation>Schriftart wählen</translation>
    </message>
</context>
<context>
    <name>LinkedTexts</name>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>The panes show different texts. Which pane&apos;s text should all panes show?</source>
        <translation>Die Bereiche zeigen verschiedene Texte. Welchen Text sollen alle Bereiche zeigen?</translation>
    </message>
    <message>
        <source>Pane %1: %2</source>
        <translation>Bereich %1: %2</translation>
    </message>
    <message>
        <source>Same text in all panes</source>
        <translation>Gleicher Text in allen Bereichen</translation>
    </message>
</context>
<context>
    <name>PageWriter</name>
    <message>
        <source>an image of %1 × %2 pixels is too large</source>
        <translation>ein Bild von %1 × %2 Pixeln ist zu groß</translation>
    </message>
    <message>
        <source>no memory for an image of %1 × %2 pixels</source>
        <translation>kein Speicher für ein Bild von %1 × %2 Pixeln</translation>
    </message>
</context>
<context>
    <name>PaneComparison</name>
    <message>
        <source>Compare panes…</source>
        <translation>Bereiche vergleichen…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
</context>
<context>
    <name>PaneDetails</name>
    <message>
        <source>Face details…</source>
        <translation>Details zur Schriftart…</translation>
    </message>
</context>
<context>
    <name>PaneFontFiles</name>
    <message numerus="yes">
        <source>%n font files did not open:</source>
        <translation>
            <numerusform>%n Schriftdatei ließ sich nicht öffnen:</numerusform>
            <numerusform>%n Schriftdateien ließen sich nicht öffnen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Opening %1 of %Ln font files</source>
        <translation>
            <numerusform>Schriftdatei %1 von %Ln wird geöffnet</numerusform>
            <numerusform>Schriftdatei %1 von %Ln wird geöffnet</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PaneProof</name>
    <message>
        <source>Show exact proof</source>
        <translation>Genauen Probedruck zeigen</translation>
    </message>
    <message>
        <source>Show the exact proof of pane %1: the face&apos;s own glyphs, features and axes (Ctrl+E)</source>
        <translation>Den genauen Probedruck von Bereich %1 zeigen: die eigenen Glyphen, Merkmale und Achsen der Schrift (Strg+E)</translation>
    </message>
    <message>
        <source>Back to the editable sample of pane %1 (Ctrl+E)</source>
        <translation>Zurück zum bearbeitbaren Muster von Bereich %1 (Strg+E)</translation>
    </message>
    <message>
        <source>Exact proof, pane %1</source>
        <translation>Genauer Probedruck, Bereich %1</translation>
    </message>
    <message>
        <source>Edit text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>ProofCommand</name>
    <message>
        <source>The value of &apos;--%1&apos; must be a number above 0 and at most %2, not &apos;%3&apos;.</source>
        <translation>Der Wert von „--%1“ muss eine Zahl über 0 und höchstens %2 sein, nicht „%3“.</translation>
    </message>
    <message>
        <source>Cannot read the %1 &apos;%2&apos;.</source>
        <translation>%1 „%2“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>feature</source>
        <translation>Das Merkmal</translation>
    </message>
    <message>
        <source>axis position</source>
        <translation>Die Achsenstellung</translation>
    </message>
    <message>
        <source>Give &apos;--text&apos; or &apos;--text-file&apos;, not both.</source>
        <translation>Bitte „--text“ oder „--text-file“ angeben, nicht beides.</translation>
    </message>
    <message>
        <source>cannot read the text file &apos;%1&apos;: %2</source>
        <translation>die Textdatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the web font cannot be unpacked</source>
        <translation>die Webschrift kann nicht entpackt werden</translation>
    </message>
    <message>
        <source>&apos;--proof&apos; needs at least one font file.</source>
        <translation>„--proof“ braucht mindestens eine Schriftdatei.</translation>
    </message>
    <message>
        <source>cannot read the font &apos;%1&apos;: %2</source>
        <translation>die Schrift „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The output &apos;%1&apos; must end in .png, .pdf or .svg.</source>
        <translation>Die Ausgabe „%1“ muss auf .png, .pdf oder .svg enden.</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Unknown view &apos;%1&apos;; use &apos;panes&apos;, &apos;overlay&apos; or &apos;columns&apos;.</source>
        <translation>Unbekannte Ansicht „%1“; möglich sind „panes“, „overlay“ und „columns“.</translation>
    </message>
    <message numerus="yes">
        <source>&apos;--fail-on-difference&apos; compares two fonts, not %n.</source>
        <translation>
            <numerusform>„--fail-on-difference“ vergleicht zwei Schriften, nicht %n.</numerusform>
            <numerusform>„--fail-on-difference“ vergleicht zwei Schriften, nicht %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProofFace</name>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>at %1 MiB it is too large for a font file</source>
        <translation>mit %1 MiB ist sie zu groß für eine Schriftdatei</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>The font file is empty</source>
        <translation>Die Schriftdatei ist leer</translation>
    </message>
    <message>
        <source>The font file is too large</source>
        <translation>Die Schriftdatei ist zu groß</translation>
    </message>
    <message>
        <source>Not a font file HarfBuzz can read</source>
        <translation>Keine Schriftdatei, die HarfBuzz lesen kann</translation>
    </message>
    <message>
        <source>The file has no face %1</source>
        <translation>Die Datei hat keine Schrift %1</translation>
    </message>
    <message>
        <source>The font file is cut short or damaged: its %1 table runs past the end of the file</source>
        <translation>Die Schriftdatei ist abgeschnitten oder beschädigt: ihre Tabelle %1 reicht über das Dateiende hinaus</translation>
    </message>
</context>
<context>
    <name>ProofFaceSource</name>
    <message>
        <source>The family has no bold face: the proof shows the weight it has, where the editable sample thickens it.</source>
        <translation>Die Familie hat keinen fetten Schnitt: der Probedruck zeigt die vorhandene Stärke, wo das bearbeitbare Muster sie verstärkt.</translation>
    </message>
    <message>
        <source>The family has no italic face: the proof shows it upright, where the editable sample slants it.</source>
        <translation>Die Familie hat keinen kursiven Schnitt: der Probedruck zeigt sie aufrecht, wo das bearbeitbare Muster sie neigt.</translation>
    </message>
    <message>
        <source>No font is installed that could show %1.</source>
        <translation>Keine installierte Schrift kann %1 zeigen.</translation>
    </message>
    <message>
        <source>%1 is not installed: this is %2, the face the system gives in its place.</source>
        <translation>%1 ist nicht installiert: dies ist %2, die Schrift, die das System stattdessen liefert.</translation>
    </message>
</context>
<context>
    <name>ProofPane</name>
    <message>
        <source>Features</source>
        <translation>Merkmale</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Achsen</translation>
    </message>
    <message>
        <source>Edit text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Exact proof, pane %1</source>
        <translation>Genauer Probedruck, Bereich %1</translation>
    </message>
    <message>
        <source>Features, pane %1</source>
        <translation>Merkmale, Bereich %1</translation>
    </message>
    <message>
        <source>Turn the OpenType features of the face in pane %1 on or off</source>
        <translation>Die OpenType-Merkmale der Schrift in Bereich %1 ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Axes, pane %1</source>
        <translation>Achsen, Bereich %1</translation>
    </message>
    <message>
        <source>Edit text, pane %1</source>
        <translation>Text bearbeiten, Bereich %1</translation>
    </message>
    <message>
        <source>Back to the editable sample of pane %1 (Ctrl+E)</source>
        <translation>Zurück zum bearbeitbaren Muster von Bereich %1 (Strg+E)</translation>
    </message>
    <message>
        <source>Exact proof</source>
        <translation>Genauer Probedruck</translation>
    </message>
    <message>
        <source>Exact proof: %1</source>
        <translation>Genauer Probedruck: %1</translation>
    </message>
    <message>
        <source>Features (%1)</source>
        <translation>Merkmale (%1)</translation>
    </message>
    <message>
        <source>Axes (%1)</source>
        <translation>Achsen (%1)</translation>
    </message>
    <message>
        <source>Move the variable axes of the face in pane %1</source>
        <translation>Die variablen Achsen der Schrift in Bereich %1 verschieben</translation>
    </message>
    <message>
        <source>The face in pane %1 has no variable axes</source>
        <translation>Die Schrift in Bereich %1 hat keine variablen Achsen</translation>
    </message>
</context>
<context>
    <name>ProofView</name>
    <message>
        <source>U+%1 %2 is not in this face</source>
        <translation>U+%1 %2 fehlt in dieser Schrift</translation>
    </message>
</context>
<context>
    <name>QuillmereApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>SampleTexts</name>
    <message>
        <source>Samples</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Latin pangram</source>
        <translation>Lateinisches Pangramm</translation>
    </message>
    <message>
        <source>Greek pangram</source>
        <translation>Griechisches Pangramm</translation>
    </message>
    <message>
        <source>Cyrillic pangram</source>
        <translation>Kyrillisches Pangramm</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Devanagari</source>
        <translation>Devanagari</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Alphabet</source>
        <translation>Alphabet</translation>
    </message>
    <message>
        <source>Figures and punctuation</source>
        <translation>Ziffern und Satzzeichen</translation>
    </message>
    <message>
        <source>Hamburgefonstiv</source>
        <translation>Hamburgefonstiv</translation>
    </message>
    <message>
        <source>Kerning pairs</source>
        <translation>Unterschneidungspaare</translation>
    </message>
</context>
<context>
    <name>WidgetAccessibility</name>
    <message>
        <source>; now </source>
        <translation>; jetzt </translation>
    </message>
</context>
</TS>
