#include "module/calibration-file.h"

#include "board-limits.h"
#include "local-files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace {

using t_common::BoardLimits;

// The refusal of the file `name` for going beyond a limit.
BoardLimits::Exceeded refusal(const std::string& name, const std::string& what, const std::string& limit)
{
    return BoardLimits::Exceeded(BoardLimits::refusal(
        "Calibration Data: " + what + " of the calibration file \"" + LocalFiles::shownName(name) + "\"", limit,
        "the page keeps what it showed"));
}

// `bytes` as text, decoded as an XML reader decodes them: by the byte order
// mark; without one, by the zeros that the first character "<" has in
// UTF-16 and UTF-32; else by the encoding that the XML declaration names;
// else as UTF-8. `isDecoded` is false when the encoding is unknown or the
// bytes are not valid in it.
QString decoded(const QByteArray& bytes, bool& isDecoded)
{
    isDecoded = false;
    QTextCodec* pCodec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!pCodec && bytes.size() >= 4) {
        const auto zero = [&bytes](int i) { return bytes[i] == '\0'; };
        if (zero(0) && zero(1) && zero(2) && !zero(3)) {
            pCodec = QTextCodec::codecForName("UTF-32BE");
        } else if (!zero(0) && zero(1) && zero(2) && zero(3)) {
            pCodec = QTextCodec::codecForName("UTF-32LE");
        } else if (zero(0) && !zero(1)) {
            pCodec = QTextCodec::codecForName("UTF-16BE");
        } else if (!zero(0) && zero(1)) {
            pCodec = QTextCodec::codecForName("UTF-16LE");
        }
    }
    if (!pCodec) {
        static const QRegularExpression declaration(
            R"(^<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._-]*)["'])");
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
        pCodec = match.hasMatch() ? QTextCodec::codecForName(match.captured(1).toLatin1())
                                  : QTextCodec::codecForMib(106);  // UTF-8
        if (!pCodec) {
            return QString();
        }
    }
    QTextCodec::ConverterState state;
    QString text = pCodec->toUnicode(bytes.constData(), bytes.size(), &state);
    isDecoded = state.invalidChars == 0 && state.remainingChars == 0;
    return text;
}

// The most attributes that one start tag of `text` holds, counted without
// parsing: the "=" outside quotes between the "<" that opens a start tag
// and its ">". A start tag holds no "<" (not even in its values), so every
// "<" starts the count afresh and nothing before a start tag can hide it;
// what only looks like a start tag (in a comment, say) can only count
// more. Stops as soon as the count passes `limit`.
int attributesMost(const QString& text, int limit)
{
    int most = 0;
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p != end && most <= limit) {
        if (*p++ != QLatin1Char('<') || p == end || *p == QLatin1Char('/') || *p == QLatin1Char('!') ||
            *p == QLatin1Char('?')) {
            continue;
        }
        int count = 0;
        QChar quote;
        for (; p != end && *p != QLatin1Char('<'); ++p) {
            if (!quote.isNull()) {
                if (*p == quote) {
                    quote = QChar();
                }
            } else if (*p == QLatin1Char('"') || *p == QLatin1Char('\'')) {
                quote = *p;
            } else if (*p == QLatin1Char('=')) {
                ++count;
            } else if (*p == QLatin1Char('>')) {
                break;
            }
        }
        most = std::max(most, count);
    }
    return most;
}

// The most characters `text` can grow to with the entities that its DTD
// declares expanded, counted without parsing: every "&" taken for a
// reference to the longest of them. An "&" also starts a reference to a
// character or a predefined entity, and one in a comment expands nothing:
// those can only count more. An entity whose text refers to others is
// taken for as long as the reader lets one entity grow (`expansionLimit`).
qint64 expandedMost(const QString& text, const QXmlStreamEntityDeclarations& entities, int expansionLimit)
{
    qint64 longest = 0;
    for (const QXmlStreamEntityDeclaration& entity : entities) {
        const QStringRef value = entity.value();
        longest = std::max<qint64>(longest, value.contains(QLatin1Char('&')) ? expansionLimit : value.size());
    }
    return text.size() + (longest > 0 ? text.count(QLatin1Char('&')) * longest : 0);
}

// Whether `text` is well-formed XML, found in one pass of the streaming
// reader, which keeps nothing of the text but its place and recurses
// nowhere. On the way: the limits of nesting, elements, attributes, nodes
// and of the expanded text (beyond one, the refusal of the file `name` is
// raised), and the attribute names of each element in the order of the
// text (into `attributeOrder`).
bool isWellFormed(const QString& text, const std::string& name, QVector<QStringList>& attributeOrder)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    int elements = 0;
    int attributes = 0;
    int nodes = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > BoardLimits::nestingDepth) {
                throw refusal(name, "the nesting depth", std::to_string(BoardLimits::nestingDepth) + " levels");
            }
            if (++elements > BoardLimits::documentElements) {
                throw refusal(name, "the element count", std::to_string(BoardLimits::documentElements) + " elements");
            }
            const QXmlStreamAttributes all = reader.attributes();
            if (all.size() > BoardLimits::elementAttributes) {
                throw refusal(name, "an element", std::to_string(BoardLimits::elementAttributes) + " attributes");
            }
            attributes += all.size();
            if (attributes > BoardLimits::documentAttributes) {
                throw refusal(name, "the attribute count",
                              std::to_string(BoardLimits::documentAttributes) + " attributes");
            }
            nodes += 1 + all.size();
            QStringList names;
            names.reserve(all.size());
            for (const QXmlStreamAttribute& attribute : all) {
                names.append(attribute.qualifiedName().toString());
            }
            attributeOrder.append(names);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            // The reader puts the whole text of an entity in place of each
            // reference to it, within the token being read: a few bytes
            // that refer to a long entity a million times would become
            // gigabytes before any count here could see them.
            if (expandedMost(text, reader.entityDeclarations(), reader.entityExpansionLimit()) >
                qint64(BoardLimits::documentBytes)) {
                throw refusal(name, "the expanded text", BoardLimits::bytesText(BoardLimits::documentBytes));
            }
            ++nodes;
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            break;
        default:  // texts, comments, processing instructions, the DTD
            ++nodes;
            break;
        }
        if (nodes > BoardLimits::documentNodes) {
            throw refusal(name, "the node count", std::to_string(BoardLimits::documentNodes) + " nodes");
        }
    }
    return !reader.hasError();
}

}  // namespace

CalibrationFile CalibrationFile::read(const QString& path, const std::string& name)
{
    CalibrationFile calibration;

    // The size first, before a byte is read.
    const qint64 size = QFileInfo(path).size();
    if (size > qint64(BoardLimits::documentBytes)) {
        throw refusal(name, "the size (" + BoardLimits::bytesText(size_t(size)) + ")",
                      BoardLimits::bytesText(BoardLimits::documentBytes));
    }
    // Decoded once, here: the attribute count, the streaming reader and the
    // parser all see the same characters, whatever an encoding would hide
    // from a scan of the bytes.
    QString text;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return calibration;
        }
        bool isDecoded = false;
        text = decoded(file.readAll(), isDecoded);
        if (!isDecoded) {
            return calibration;
        }
    }

    // The streaming reader checks the attributes of each element against
    // each other, at a cost that grows with the square of their number: they
    // are counted before it reads a tag.
    if (attributesMost(text, BoardLimits::elementAttributes) > BoardLimits::elementAttributes) {
        throw refusal(name, "an element", std::to_string(BoardLimits::elementAttributes) + " attributes");
    }
    if (!isWellFormed(text, name, calibration.attributeOrder)) {
        calibration.attributeOrder.clear();
        return calibration;
    }
    if (!calibration.document.setContent(text)) {
        calibration.document = QDomDocument();
        calibration.attributeOrder.clear();
    }
    return calibration;
}
