// Searchable Persian in the PDF files the layer writes: the text layer's letters as typed, not
// as their joined shapes.
#include "platform/qt/pdf_text.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>

namespace {

// The letter a presentation form (one joined shape) stands for, as hexadecimal UTF-16 code
// units: "FED3" (feh, initial form) gives "0641". A ligature of two letters (lam-alef) stays
// as it is: pdftotext turns the two letters of one right-to-left glyph around, which would
// misspell the word beyond what a search folding presentation forms can find; so does
// anything else.
QByteArray LogicalLetters(const QByteArray& hex) {
    bool ok = false;
    const uint code = hex.toUInt(&ok, 16);
    const bool presentationForm =
        ok && hex.size() == 4 &&
        ((code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF));
    if (!presentationForm) {
        return hex;
    }
    const QChar shape(static_cast<char16_t>(code));
    const QString letters = shape.decomposition();
    if (shape.decompositionTag() == QChar::NoDecomposition || letters.size() != 1) {
        return hex;
    }
    QByteArray result;
    for (QChar letter : letters) {
        result += QByteArray::number(letter.unicode(), 16).toUpper().rightJustified(4, '0');
    }
    return result;
}

// The strings of an array, "[<FED3> <0640>]", as logical letters and without the blanks
// between them.
QByteArray RewriteArray(const QByteArray& array) {
    QByteArray rewritten = "[";
    for (qsizetype at = array.indexOf('<'); at >= 0; at = array.indexOf('<', at + 1)) {
        const qsizetype close = array.indexOf('>', at);
        if (close < 0) {
            return array;
        }
        rewritten += '<' + LogicalLetters(array.mid(at + 1, close - at - 1)) + '>';
        at = close;
    }
    return rewritten + ']';
}

// Rewrites one "beginbfrange ... endbfrange" section of a ToUnicode map, one line per range:
// "<first> <last> [<target> ...]" or "<first> <last> <target>". A target is rewritten when it
// is an array, or when it stands for one glyph alone (a longer range counts up from its
// target). The section is then padded with blanks to its old length, so that no offset of
// the file moves; if it would not fit (many ligatures in a short map), it stays as it is.
bool RewriteSection(QByteArray& data, qsizetype begin, qsizetype end) {
    const QByteArray old = data.mid(begin, end - begin);
    QByteArray rewritten;
    for (const QByteArray& line : old.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        const qsizetype array = line.indexOf('[');
        if (array >= 0) {
            rewritten += line.left(array) + RewriteArray(line.mid(array)) + '\n';
        } else if (parts.size() == 3 && parts[0] == parts[1] && parts[2].startsWith('<') &&
                   parts[2].endsWith('>')) {
            rewritten += parts[0] + ' ' + parts[1] + " <" +
                         LogicalLetters(parts[2].mid(1, parts[2].size() - 2)) + ">\n";
        } else {
            rewritten += line + '\n';
        }
    }
    rewritten.chop(1);  // the split added no line after the last
    if (rewritten.size() > old.size()) {
        return false;
    }
    rewritten += QByteArray(old.size() - rewritten.size(), ' ');
    data.replace(begin, old.size(), rewritten);
    return true;
}

}  // namespace

namespace platform_detail {

// Qt's PDF writer maps each glyph back to a character through the font's own table, where
// a joined shape of a Persian letter is a presentation form (U+FB50 to U+FEFF). A search for
// "علی" in the file then finds nothing. The maps are plain text in the file: their targets
// are turned into the letters themselves, in place and at the same length.
bool MakePdfTextSearchable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray data = file.readAll();
    const QByteArray original = data;
    static const QByteArray kBegin = "beginbfrange";
    static const QByteArray kEnd = "endbfrange";
    for (qsizetype at = data.indexOf(kBegin); at >= 0; at = data.indexOf(kBegin, at + 1)) {
        const qsizetype end = data.indexOf(kEnd, at);
        if (end < 0) {
            break;
        }
        RewriteSection(data, at + kBegin.size(), end);
    }
    if (data == original) {
        return true;
    }
    return file.seek(0) && file.write(data) == data.size() && file.flush();
}

}  // namespace platform_detail
