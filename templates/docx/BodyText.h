#pragma once

#include <QString>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace qen::templates {

// The visible text of a word-processing part as a search sees it: paragraph by paragraph, the
// text of its runs joined, whatever runs, spell-check marks, revision marks, bookmarks or
// hyperlinks split it into. Deleted revisions and field codes are not text; tabs, breaks and
// drawings end a word. Replacements edit the runs in place and keep their formatting: the value
// takes the formatting of the run where the placeholder starts.
// A text box is written twice, a main copy (mc:Choice) and a fallback copy for older readers
// (mc:Fallback, VML): only the main copy is searched and counted, and every replacement in one
// of its paragraphs is made in the same place of the fallback's matching paragraph too.
class BodyText final
{
public:
    explicit BodyText(pugi::xml_node root);

    // Whole words only, letter case ignored. replaceFirst replaces the first occurrence from the
    // start of the text; replaceAll every occurrence (a value is never searched again).
    bool replaceFirst(const QString &word, const QString &value);
    int replaceAll(const QString &word, const QString &value);

    // Puts the edited texts back into the XML (line breaks and tabs of values become breaks and
    // tabs). False when nothing was replaced.
    bool writeBack();

    int paragraphCount() const { return int(m_paragraphs.size()); }
    QString paragraphText(int index) const { return m_paragraphs.at(size_t(index)).text; }

    // Letters and digits of alphabetic scripts and "_" make up words; a CJK character stands
    // for a word of its own, so "尊敬的Q_khxm先生" holds the word "Q_khxm".
    static bool isWordChar(QChar c);

private:
    struct Segment {
        pugi::xml_node node;   // a w:t, or empty for a character that ends words
        QString text;
        bool dirty = false;
    };
    struct Paragraph {
        std::vector<Segment> segments;
        QString text;     // the segments joined
        QString folded;   // text with its letter case folded, same length
        quint64 letters = 0;   // a bit per folded character seen (by a hash), never cleared
        std::vector<size_t> mirrors;   // its fallback copies in m_fallbacks, same text
    };
    struct Hint {
        QString word;
        size_t paragraph = 0;
        int offset = 0;
    };

    // Every paragraph below node in document order into paragraphs; alternates (main and
    // fallback copies) are paired when pairFallbacks, else only their main copy is read.
    void walk(pugi::xml_node node, std::vector<Paragraph> &paragraphs, bool pairFallbacks);
    void alternate(pugi::xml_node node);
    void collect(pugi::xml_node node, Paragraph &paragraph);
    // The next whole-word occurrence at or after (paragraph, offset).
    bool find(const QString &folded, size_t &paragraph, int &offset) const;
    static int findIn(const Paragraph &paragraph, const QString &folded, quint64 letters, int from);
    // A 64-bit sketch of the characters of a text: a paragraph lacking one of a word's bits
    // cannot hold the word, so most paragraphs are passed over without a search.
    static quint64 lettersOf(const QString &folded);
    void replaceAt(size_t paragraph, int start, int length, const QString &value);
    void replaceIn(Paragraph &paragraph, int start, int length, const QString &value);
    void writeSegment(Segment &segment);

    std::string m_prefix;   // of the word-processing namespace, "w:" nearly always
    std::vector<Paragraph> m_paragraphs;
    std::vector<Paragraph> m_fallbacks;   // never searched: they follow their main copies
    // Where the last replaceFirst of a word left off: nothing before it matches that word, so
    // the fill's k-th-row-into-k-th-occurrence loop does not scan the document from the start
    // every time.
    Hint m_hint;
    bool m_changed = false;
};

} // namespace qen::templates
