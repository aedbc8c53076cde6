/*
 * Keeps a searchable text view of a WordprocessingML part parsed with pugixml and writes
 * replacements back into it. The constructor walks the tree once and turns each paragraph into one
 * string built from its text elements. Tabs, breaks, drawings and similar items each become a
 * single 0xFFFC marker, which ends a word. Each paragraph also keeps a case-folded copy and a
 * 64-bit letter signature, so a search can skip a paragraph without scanning it. replaceFirst and
 * replaceAll find case-insensitive whole-word matches and rewrite the affected segments, and the
 * same edit goes to any paired fallback copy from AlternateContent. writeBack then puts each
 * changed segment into the XML.
 */
#include "BodyText.h"

#include <algorithm>
#include <cstring>

namespace qen::templates {
namespace {
// Stands in the text for what ends a word without being text: a tab, a break, a drawing.
constexpr char16_t WordEnd = 0xFFFC;

QString foldCase(const QString &text)
{
    // Each QChar is replaced in place, so the folded text has the same length as the original and
    // an offset found in one indexes the other, which findIn relies on.
    QString folded = text;
    // Most of a document's characters are ASCII or CJK, which fold without a table look-up.
    for (QChar &c : folded) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            c = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
        else if (u < 0x3000 || u > 0x9FFF)
            c = c.toCaseFolded();
    }
    return folded;
}

// The local name when the element is in the main namespace (given by its prefix), else empty.
const char *localName(const pugi::xml_node &node, const std::string &prefix)
{
    const char *name = node.name();
    if (prefix.empty())
        return std::strchr(name, ':') ? "" : name;
    if (std::strncmp(name, prefix.data(), prefix.size()) != 0)
        return "";
    return name + prefix.size();
}

// The element's name without its prefix, for the markup-compatibility elements whose prefix
// varies ("mc:" nearly always).
bool isNamed(const pugi::xml_node &node, const char *local)
{
    const char *colon = std::strrchr(node.name(), ':');
    // "mc:Fallback" and an unprefixed "Fallback" both match "Fallback".
    return std::strcmp(colon ? colon + 1 : node.name(), local) == 0;
}

bool isFallback(const pugi::xml_node &node)
{
    return isNamed(node, "Fallback");
}

// The prefix the part gives the word-processing namespace ("w:" nearly always).
std::string mainPrefix(pugi::xml_node root)
{
    // Only the root's own declarations are examined, for either the transitional or the strict
    // namespace URI; a default declaration yields the empty prefix.
    for (const pugi::xml_attribute &a : root.attributes()) {
        const char *value = a.value();
        if (std::strcmp(value, "http://schemas.openxmlformats.org/wordprocessingml/2006/main") != 0
            && std::strcmp(value, "http://purl.oclc.org/ooxml/wordprocessingml/main") != 0)
            continue;
        const char *name = a.name();
        if (std::strcmp(name, "xmlns") == 0)
            return std::string();
        if (std::strncmp(name, "xmlns:", 6) == 0)
            return std::string(name + 6) + ':';
    }
    return "w:";
}

// XML 1.0 cannot hold most control characters; a value carrying one would break the document.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Carriage returns are dropped here too, because only tab and newline are kept among the
        // C0 controls.
        if ((u < 0x20 && u != '\t' && u != '\n') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}
} // namespace

quint64 BodyText::lettersOf(const QString &folded)
{
    quint64 bits = 0;
    for (const QChar c : folded)
        bits |= quint64(1) << ((c.unicode() * 2654435761u) >> 26 & 63);
    return bits;
}

bool BodyText::isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    if (!c.isLetterOrNumber())
        return false;
    // Han, kana, Hangul and Bopomofo letters are not word characters, so a name like "张三" matches
    // inside "客户张三先生" with no boundary around it.
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return false;
    default:
        return true;
    }
}

BodyText::BodyText(pugi::xml_node root)
{
    // The prefix must be known before the walk, since every name test uses it.
    m_prefix = mainPrefix(root);
    // Every paragraph in document order; a paragraph inside a text box is one of its own.
    walk(root, m_paragraphs, true);
}

void BodyText::walk(pugi::xml_node node, std::vector<Paragraph> &paragraphs, bool pairFallbacks)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Fallback branches are never walked as main text; alternate collects them separately.
        if (child.type() != pugi::node_element || isFallback(child))
            continue;
        if (pairFallbacks && isNamed(child, "AlternateContent")) {
            alternate(child);
            continue;
        }
        if (std::strcmp(localName(child, m_prefix), "p") == 0) {
            Paragraph p;
            collect(child, p);
            p.folded = foldCase(p.text);
            p.letters = lettersOf(p.folded);
            paragraphs.push_back(std::move(p));
        }
        // The walk also descends into a paragraph it has just collected, so a text-box paragraph
        // nested in it follows it in the list; collect skips nested paragraphs so their text is
        // not counted twice.
        walk(child, paragraphs, pairFallbacks);
    }
}

void BodyText::alternate(pugi::xml_node node)
{
    const size_t first = m_paragraphs.size();
    // The Choice paragraphs join the main list, and they occupy indices first to end.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && isNamed(child, "Choice"))
            walk(child, m_paragraphs, true);
    const size_t end = m_paragraphs.size();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || !isFallback(child))
            continue;
        std::vector<Paragraph> copies;
        // With pairing off, a nested AlternateContent inside the fallback is walked as ordinary
        // markup, and its own Fallback is still skipped.
        walk(child, copies, false);
        // Each fallback paragraph follows the next main paragraph of the same text; one whose
        // text differs has no sure counterpart and is left as it is.
        size_t next = first;
        // Matching moves forward in order: Choice paragraphs A, B and fallback paragraphs X, B
        // give only B↔B, because X finds no equal text and is dropped. Dropped copies never enter
        // m_fallbacks, so they are never rewritten.
        for (Paragraph &copy : copies) {
            size_t match = next;
            while (match < end && m_paragraphs[match].text != copy.text)
                ++match;
            if (match == end)
                continue;
            m_paragraphs[match].mirrors.push_back(m_fallbacks.size());
            m_fallbacks.push_back(std::move(copy));
            next = match + 1;
        }
    }
}

void BodyText::collect(pugi::xml_node node, Paragraph &paragraph)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || isFallback(child))
            continue;
        const char *name = localName(child, m_prefix);
        if (std::strcmp(name, "t") == 0) {
            Segment s;
            s.node = child;
            s.text = QString::fromUtf8(child.text().get());
            paragraph.text += s.text;
            paragraph.segments.push_back(std::move(s));
            continue;
        }
        static const char *const ends[] = {"tab", "br", "cr", "ptab", "sym", "drawing", "pict", "object",
                                           "noBreakHyphen", "footnoteReference", "endnoteReference"};
        // A marker segment has no node, so writeBack never writes it. Because a searched word may
        // not contain the marker, no match starts in or crosses one.
        if (std::any_of(std::begin(ends), std::end(ends), [name](const char *e) { return std::strcmp(name, e) == 0; })) {
            Segment s;
            s.text = QString(QChar(WordEnd));
            paragraph.text += s.text;
            paragraph.segments.push_back(std::move(s));
            continue;
        }
        // Nested paragraphs count on their own; deleted revisions, field codes and properties
        // are not text.
        static const char *const skipped[] = {"p", "del", "moveFrom", "delText", "instrText", "rPr", "pPr"};
        if (std::any_of(std::begin(skipped), std::end(skipped), [name](const char *e) { return std::strcmp(name, e) == 0; }))
            continue;
        // Runs, hyperlinks, insertions and other wrappers are entered recursively, so their text
        // elements join this paragraph in document order.
        collect(child, paragraph);
    }
}

int BodyText::findIn(const Paragraph &para, const QString &folded, quint64 letters, int from)
{
    // A missing bit rules the paragraph out without any string search. A bit that is present may
    // come from another character, so a match still has to be found by search.
    if ((para.letters & letters) != letters)
        return -1;
    const int length = int(folded.size());
    // Callers pass a non-empty word, so front() and back() are valid.
    const bool wordAtStart = isWordChar(folded.front());
    const bool wordAtEnd = isWordChar(folded.back());
    while (true) {
        const int at = int(para.folded.indexOf(folded, from, Qt::CaseSensitive));
        if (at < 0)
            return -1;
        // A boundary is required only where the word's own edge is a word character; for "ab" in
        // "cab ab", the hit at 1 follows 'c' and is skipped, and the hit at 4 follows a space and
        // is returned.
        const bool startsWord = !wordAtStart || at == 0 || !isWordChar(para.text.at(at - 1));
        const bool endsWord = !wordAtEnd || at + length >= para.text.size() || !isWordChar(para.text.at(at + length));
        if (startsWord && endsWord)
            return at;
        from = at + 1;
    }
}

bool BodyText::find(const QString &folded, size_t &paragraph, int &offset) const
{
    const quint64 letters = lettersOf(folded);
    for (size_t p = paragraph; p < m_paragraphs.size(); ++p) {
        // The in/out offset applies only to the starting paragraph; later paragraphs are searched
        // from 0.
        const int at = findIn(m_paragraphs[p], folded, letters, p == paragraph ? offset : 0);
        if (at >= 0) {
            paragraph = p;
            offset = at;
            return true;
        }
    }
    return false;
}

void BodyText::replaceAt(size_t paragraph, int start, int length, const QString &value)
{
    // A fallback copy was paired on equal text and receives every edit its main paragraph
    // receives, so the same offsets stay valid in both.
    for (const size_t copy : m_paragraphs[paragraph].mirrors)
        replaceIn(m_fallbacks[copy], start, length, value);
    replaceIn(m_paragraphs[paragraph], start, length, value);
}

void BodyText::replaceIn(Paragraph &paragraph, int start, int length, const QString &value)
{
    const int end = start + length;
    int pos = 0;
    int first = -1;
    for (int i = 0; i < int(paragraph.segments.size()); ++i) {
        Segment &s = paragraph.segments[size_t(i)];
        const int segLength = int(s.text.size());
        const int segEnd = pos + segLength;
        // The first segment containing start receives the whole value, and later covered segments
        // lose their share. With segments "Hel", "lo W", "orld", replacing start 3 length 5 leaves
        // "Hel", value, "rld".
        if (first < 0 && start < segEnd) {
            first = i;
            if (end <= segEnd) {
                s.text.replace(start - pos, length, value);
                s.dirty = true;
                break;
            }
            s.text = s.text.left(start - pos) + value;
            s.dirty = true;
        } else if (first >= 0) {
            if (end <= segEnd) {
                s.text.remove(0, end - pos);
                s.dirty = true;
                break;
            }
            s.text.clear();
            s.dirty = true;
        }
        pos = segEnd;
    }
    paragraph.text.replace(start, length, value);
    const QString foldedValue = foldCase(value);
    paragraph.folded.replace(start, length, foldedValue);
    // Bits are only ever added, so the signature stays a superset of the text's letters and can
    // still only rule a paragraph out, never in wrongly.
    paragraph.letters |= lettersOf(foldedValue);
    m_changed = true;
}

bool BodyText::replaceFirst(const QString &word, const QString &value)
{
    const QString folded = foldCase(word);
    if (folded.isEmpty() || folded.contains(QChar(WordEnd)))
        return false;
    size_t paragraph = 0;
    int offset = 0;
    // Repeated calls with the same word resume where the last one stopped instead of rescanning
    // from paragraph 0. After a miss the hint points past the last paragraph, so further calls
    // with that word return false at once.
    if (m_hint.word == folded) {
        paragraph = m_hint.paragraph;
        offset = m_hint.offset;
    }
    if (!find(folded, paragraph, offset)) {
        m_hint = {folded, m_paragraphs.size(), 0};
        return false;
    }
    const QString safe = xmlSafe(value);
    replaceAt(paragraph, offset, int(folded.size()), safe);
    // A match ending just before the value may have become whole once its neighbour changed.
    m_hint = {folded, paragraph, std::max(0, offset - int(folded.size()))};
    return true;
}

int BodyText::replaceAll(const QString &word, const QString &value)
{
    // Replacing in bulk shifts offsets, so a stored resume point would no longer be valid.
    m_hint = Hint();
    const QString folded = foldCase(word);
    if (folded.isEmpty() || folded.contains(QChar(WordEnd)))
        return 0;
    const QString safe = xmlSafe(value);
    const quint64 letters = lettersOf(folded);
    int count = 0;
    for (size_t p = 0; p < m_paragraphs.size(); ++p) {
        int from = 0;
        int at;
        while ((at = findIn(m_paragraphs[p], folded, letters, from)) >= 0) {
            replaceAt(p, at, int(folded.size()), safe);
            ++count;
            // The search resumes after the inserted value, so a value that contains the word is
            // not matched again.
            from = at + int(safe.size());
        }
    }
    return count;
}

void BodyText::writeSegment(Segment &segment)
{
    QString text = segment.text;
    // \r\n and \r both become \n before splitting, so each line end yields exactly one break
    // element.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    pugi::xml_node node = segment.node;
    pugi::xml_node run = node.parent();
    const std::string tName = m_prefix + "t";
    auto setText = [](pugi::xml_node t, const QString &piece) {
        t.text().set(piece.toUtf8().constData());
        // preserve keeps leading and trailing spaces of a piece when the document is read.
        if (!t.attribute("xml:space"))
            t.append_attribute("xml:space") = "preserve";
    };
    // Breaks and tabs of a value become the run's own break and tab elements.
    QString piece;
    bool firstPiece = true;
    pugi::xml_node last = node;
    auto flush = [&]() {
        // The first piece reuses the segment's own element; each later piece is a new text element
        // after the inserted tab or break, so "a\tb" becomes t "a", tab, t "b". A trailing break
        // leaves an empty text element after it.
        if (firstPiece) {
            setText(node, piece);
            firstPiece = false;
        } else {
            last = run.insert_child_after(tName.c_str(), last);
            setText(last, piece);
        }
        piece.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            flush();
            last = run.insert_child_after((m_prefix + (c == QLatin1Char('\n') ? "br" : "tab")).c_str(), last);
        } else {
            piece += c;
        }
    }
    flush();
    // Clearing the flag means a second writeBack does not split the same text again.
    segment.dirty = false;
}

bool BodyText::writeBack()
{
    for (std::vector<Paragraph> *list : {&m_paragraphs, &m_fallbacks})
        for (Paragraph &p : *list)
            for (Segment &s : p.segments)
                if (s.dirty && s.node)
                    writeSegment(s);
    // Fallback copies are written as well. The result reports whether any replacement happened
    // since construction, even if this call wrote nothing new.
    return m_changed;
}

} // namespace qen::templates
