<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AccessibleTexts</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size steps, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its upper-left half steps the size up, its lower-right half down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitter, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to change the height of pane %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AxisPanel</name>
    <message>
        <source>This face has no variable axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set every axis to one of the face&apos;s named instances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Instance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put every axis back at its default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instance, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset axes, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unnamed instance)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AxisRow</name>
    <message>
        <source>%1 to %2, default %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &lt;small style=&quot;color: gray&quot;&gt;hidden&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The face marks this axis as one that programs set, not users; it can still be moved here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 value, pane %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoverageMark</name>
    <message>
        <source>Show missing characters as the face draws them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show as this face draws them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draws the characters that the face of pane %1 lacks as the face&apos;s own missing-glyph shape, not in another font</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>, … and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not installed: another face is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The face %1 is not installed, so its characters cannot be checked; the sample is drawn in a face the system chose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 character not in this face</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n characters not in this face</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Not in %1 (1 occurrence):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Not in %1 (%n occurrences):
%2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FaceProblems</name>
    <message>
        <source>The font header (head) is damaged: the face is drawn at a guessed size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The glyph count (maxp) is damaged: no glyph can be drawn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The character map (cmap) is damaged: every character is shown as missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The glyph outlines (glyf) are damaged: glyphs are drawn blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The glyph outlines (CFF) are damaged: glyphs are drawn blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The glyph outlines (CFF2) are damaged: glyphs are drawn blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The substitution table (GSUB) is damaged: substitutions such as ligatures and small capitals are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The positioning table (GPOS) is damaged: kerning and mark positions are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The variations table (fvar) is damaged: the face&apos;s axes and named instances are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The naming table (name) is damaged: the face&apos;s own names for its axes, instances and stylistic sets are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeatureNames</name>
    <message>
        <source>Access all alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above-base mark positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative fractions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below-base mark positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Petite capitals from capitals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small capitals from capitals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contextual alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case-sensitive forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glyph composition / decomposition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contextual ligatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capital spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contextual swash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursive positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discretionary ligatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denominators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full widths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical ligatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half widths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isolated forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Justification alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard ligatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lining figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localized forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medial forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark to mark positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternate annotation forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numerators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oldstyle figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordinals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ornaments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Petite capitals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proportional figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proportional widths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required contextual alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required ligatures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required variation alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stylistic alternates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scientific inferiors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small capitals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superscript</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabular figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slashed zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stylistic set %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character variant %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeaturePanel</name>
    <message>
        <source>This face has no OpenType features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave every feature at its default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all features, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeatureRow</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: on unless turned off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: off unless turned on</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Which of the %n alternates to use</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1, pane %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 alternate, pane %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontFiles</name>
    <message>
        <source>Not a font file: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstanceWindow</name>
    <message>
        <source> (read-only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>Pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font face of the sample in pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font size in points, 1 to 120, of the sample in pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns bold on or off in the sample of pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns italic on or off in the sample of pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns underline on or off in the sample of pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikeout, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns strikeout on or off in the sample of pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses the background colour of the sample in pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreground</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreground, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses the text colour of the sample in pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample text, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sample text of pane %1, drawn in its font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a sample here, then choose a face above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a face</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaneFontFiles</name>
    <message numerus="yes">
        <source>%n font files did not open:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PaneProof</name>
    <message>
        <source>Show exact proof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the exact proof of pane %1: the face&apos;s own glyphs, features and axes (Ctrl+E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the editable sample of pane %1 (Ctrl+E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact proof, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofFace</name>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at %1 MiB it is too large for a font file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font file is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a font file HarfBuzz can read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no face %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font file is cut short or damaged: its %1 table runs past the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofFaceSource</name>
    <message>
        <source>The family has no bold face: the proof shows the weight it has, where the editable sample thickens it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The family has no italic face: the proof shows it upright, where the editable sample slants it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No font is installed that could show %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not installed: this is %2, the face the system gives in its place.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofPane</name>
    <message>
        <source>Features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact proof, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn the OpenType features of the face in pane %1 on or off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit text, pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the editable sample of pane %1 (Ctrl+E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact proof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact proof: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the variable axes of the face in pane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The face in pane %1 has no variable axes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofView</name>
    <message>
        <source>U+%1 %2 is not in this face</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuillmereApplication</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetAccessibility</name>
    <message>
        <source>; now </source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
