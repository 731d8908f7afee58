/*
 * Builds, edits, reads and saves XML documents of register values. Each document has one root
 * element, and each module element under it holds one child element per register, named after the
 * register. The declared and created functions start a new document, moduleInsert adds a module
 * filled with default values, moduleChange rewrites values, and moduleValues reads them back. A
 * register is matched to a row by its position in the module, never by its name or address. The
 * read and write functions load or save the whole document, and logAppend adds one module entry
 * for each change.
 */
#include "module/register-value-file.h"

#include "control/register-number.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace {

const char* const Root = "VISTREL_1";
// The type name the page gives the documents it reads or rewrites.
const char* const DocumentType = "tesslin_registers_v1";

// Only ASCII letters and the underscore may begin the names that xmlName builds.
bool isNameStart(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameCharacter(QChar c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The element children of `parent`, in order.
QVector<QDomElement> elementsOf(const QDomNode& parent)
{
    QVector<QDomElement> elements;
    for (QDomElement element = parent.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        elements.append(element);
    }
    return elements;
}

// The root's elements with the tag `module`.
QVector<QDomElement> modulesOf(const QDomDocument& document, const QString& module)
{
    QVector<QDomElement> modules;
    // Only direct children of the root are searched, so a module nested deeper is never found.
    for (const QDomElement& element : elementsOf(document.documentElement())) {
        if (element.tagName() == module) {
            modules.append(element);
        }
    }
    return modules;
}

// The register's text: a first text node takes it, an empty element gets
// one; an element that starts with something else keeps its content.
void textSet(QDomElement& element, const QString& text)
{
    const QDomNode first = element.firstChild();
    if (first.isNull()) {
        if (!text.isEmpty()) {
            element.appendChild(element.ownerDocument().createTextNode(text));
        }
    } else if (first.isText()) {
        QDomNode node = first;
        node.setNodeValue(text);
    }
}

}  // namespace

// Any character outside the name set becomes an underscore, and an underscore is put in front when
// the result is empty or starts with a digit, '-' or '.'. For example, "3A gain" becomes "3A_gain"
// and then "_3A_gain".
QString RegisterValueFile::xmlName(const QString& text)
{
    QString name;
    // One extra character is reserved for a possible leading underscore.
    name.reserve(text.size() + 1);
    for (const QChar c : text) {
        name.append(isNameCharacter(c) ? c : QChar('_'));
    }
    if (name.isEmpty() || !isNameStart(name.front())) {
        name.prepend('_');
    }
    return name;
}

// Only the prefix is normalised, to a lower-case 0x: "0XFF" gives "0xFF" and "FF" also gives
// "0xFF". The digits after it are left as they are.
QString RegisterValueFile::hexPrefixed(const QString& text)
{
    if (text.startsWith("0x") || text.startsWith("0X")) {
        return "0x" + text.mid(2);
    }
    return "0x" + text;
}

QDomDocument RegisterValueFile::declared()
{
    QDomDocument document;
    // The declaration is added first so that toByteArray writes it before the root element.
    document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\""));
    document.appendChild(document.createElement(Root));
    return document;
}

QDomElement RegisterValueFile::registerElement(QDomDocument& document, const Row& row, const QString& text)
{
    // Two different register names that map to the same element name get equal tags.
    QDomElement element = document.createElement(xmlName(row.name));
    element.setAttribute("size", "[1 1]");
    element.setAttribute("type", "uint32_t");
    // The board's text as it came when it is not a number.
    const std::optional<uint32_t> address = registerNumber(row.address, 16);
    // A parsed address is written as eight upper-case digits, so 26 becomes "0x0000001A".
    element.setAttribute("address",
                         address ? QString::asprintf("0x%08X", static_cast<unsigned int>(*address)) : row.address);
    // An empty value leaves the element without a text node. Later, textSet adds one when it is
    // given a value.
    if (!text.isEmpty()) {
        element.appendChild(document.createTextNode(text));
    }
    return element;
}

QDomDocument RegisterValueFile::created(const QString& module, const QVector<Row>& rows)
{
    QDomDocument document = declared();
    moduleInsert(document, module, rows);
    return document;
}

void RegisterValueFile::moduleInsert(QDomDocument& document, const QString& module, const QVector<Row>& rows)
{
    QDomElement element = document.createElement(module);
    for (const Row& row : rows) {
        // A newly inserted module starts from each row's default value, not from its current
        // value.
        element.appendChild(registerElement(document, row, row.valueDefault));
    }
    // The module is appended even when a module with the same tag already exists. The hasModule
    // function lets the caller check this first.
    document.documentElement().appendChild(element);
}

bool RegisterValueFile::hasModule(const QDomDocument& document, const QString& module)
{
    return !modulesOf(document, module).isEmpty();
}

void RegisterValueFile::moduleChange(QDomDocument& document, const QString& module, const QVector<Row>& rows)
{
    // Every module with this tag is rewritten. Register element j takes the value of rows[j].
    for (QDomElement& moduleElement : modulesOf(document, module)) {
        QVector<QDomElement> registers = elementsOf(moduleElement);
        for (int j = 0; j < registers.size() && j < rows.size(); ++j) {
            textSet(registers[j], rows[j].value);
        }
        // Rows beyond the module's existing elements become new elements that carry their current
        // value. Elements beyond the last row are left untouched.
        for (int j = registers.size(); j < rows.size(); ++j) {
            moduleElement.appendChild(registerElement(document, rows[j], rows[j].value));
        }
    }
}

// Returns nullopt when no module has this tag. Otherwise it returns count entries, and any
// position that no module reaches stays nullopt.
std::optional<QVector<std::optional<QString>>> RegisterValueFile::moduleValues(const QDomDocument& document,
                                                                               const QString& module, int count)
{
    const QVector<QDomElement> modules = modulesOf(document, module);
    if (modules.isEmpty()) {
        return std::nullopt;
    }
    QVector<std::optional<QString>> values(count);
    for (const QDomElement& moduleElement : modules) {
        const QVector<QDomElement> registers = elementsOf(moduleElement);
        for (int j = 0; j < registers.size() && j < count; ++j) {
            // When several modules share the tag, a later module overwrites an earlier one's value
            // at the same position.
            values[j] = registers[j].text().trimmed();
        }
    }
    return values;
}

void RegisterValueFile::logAppend(QDomDocument& document, const QString& module, const QString& name,
                                  const QString& address, const QString& preValue, const QString& value)
{
    // A document with no root first gets the declaration and the root, so a log can start from an
    // empty document.
    if (document.documentElement().isNull()) {
        document = declared();
    }
    QDomElement entry = document.createElement(name);
    entry.setAttribute("address", address);
    entry.setAttribute("PreValue", preValue);
    entry.setAttribute("size", "[1 1]");
    entry.setAttribute("type", "uint32_t");
    entry.appendChild(document.createTextNode(value));
    // Each change gets its own module element, which keeps the entries in the order they were
    // appended.
    QDomElement moduleElement = document.createElement(module);
    moduleElement.appendChild(entry);
    document.documentElement().appendChild(moduleElement);
}

bool RegisterValueFile::read(const QString& fileName, QDomDocument& document, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    qDebug("File has loaded...");
    QDomDocument read(DocumentType);
    QString message;
    int line = 0;
    int column = 0;
    if (!read.setContent(&file, &message, &line, &column)) {
        qDebug("No file to read...");
        error = QString("not XML (line %1, column %2: %3)").arg(line).arg(column).arg(message);
        return false;
    }
    // A document with no root element is refused, since every other function here works beneath
    // the root.
    if (read.documentElement().isNull()) {
        qDebug("No file to read...");
        error = "no root element";
        return false;
    }
    // The result is copied only after both checks pass, so any failure leaves the caller's
    // document as it was.
    document = read;
    return true;
}

bool RegisterValueFile::write(const QString& fileName, const QDomDocument& document, QString& error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // short write therefore leaves the old file in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The output is indented by four spaces per level.
    const QByteArray text = document.toByteArray(4);
    if (file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
