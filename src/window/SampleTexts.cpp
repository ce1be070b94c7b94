/*
 * Holds the table of sample texts, fixed at compile time, and hands it out as a read-only view.
 * The titles are only marked for translation in the table and are translated when asked for.
 */
#include "SampleTexts.h"

#include <QCoreApplication>
#include <array>

namespace {

// Public-domain pangrams where a script has a well-known one, else a well-known line.
constexpr std::array samples{
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Latin pangram"),
               "The quick brown fox jumps over the lazy dog."},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Greek pangram"),
               "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία."},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Cyrillic pangram"),
               "Съешь же ещё этих мягких французских булок, да выпей чаю."},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Vietnamese"),
               "Trăm năm trong cõi người ta, chữ tài chữ mệnh khéo là ghét nhau."},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Arabic"),
               "نص حكيم له سر قاطع وذو شأن عظيم مكتوب على ثوب أخضر ومغلف بجلد أزرق"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Hebrew"),
               "דג סקרן שט בים מאוכזב ולפתע מצא לו חברה"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Devanagari"),
               "सभी मनुष्यों को गौरव और अधिकारों के मामले में जन्मजात स्वतन्त्रता और समानता प्राप्त है।"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Thai"),
               "เป็นมนุษย์สุดประเสริฐเลิศคุณค่า กว่าบรรดาฝูงสัตว์เดรัจฉาน"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Chinese"),
               "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Japanese"),
               "いろはにほへと ちりぬるを わかよたれそ つねならむ うゐのおくやま けふこえて "
               "あさきゆめみし ゑひもせす"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Korean"), "다람쥐 헌 쳇바퀴에 타고파"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Alphabet"),
               "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Figures and punctuation"),
               "0123456789 .,:;!?¡¿ '\"‘’“”‹›«» ()[]{} -–— /\\|&@#%*+=<>~ $€£¥¢"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Hamburgefonstiv"), "Hamburgefonstiv"},
    SampleText{QT_TRANSLATE_NOOP("SampleTexts", "Kerning pairs"),
               "AV AW AY AT Av Aw Ay LT LV LW LY Ta Te To Tr Tu Ty Va Ve Vo Wa We Wo Ya Ye Yo "
               "FA PA F. P. T, V, W. Y. r. y,"},
};

} // namespace

// Translated on each call, so a title follows the translator installed at that moment; a title
// taken earlier keeps its old language. The context must stay the "SampleTexts" that the table's
// entries are marked with, or no translation is found. Without one, the English name comes back.
QString SampleText::title() const
{
    return QCoreApplication::translate("SampleTexts", name);
}

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it or references to its entries. Entries come in table order, and a new one needs no other
// change here, since the array takes its size from its initialisers.
std::span<const SampleText> sampleTexts()
{
    return samples;
}
