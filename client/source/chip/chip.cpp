/*
 * Reads chip description XML files, whose root Table element carries a chip name, input and ISP
 * maxima and a version, and whose Page elements list the pages. Chips scans the "chip" folder when
 * it is built and loads only the header of each file, as a preload, to map each chip name to its
 * path. chipSet then loads the named file in full into the one shared Chip and records the name in
 * the settings. Every call to loadXml ends by emitting valueChanged, which Chips passes on at once
 * as chipChanged.
 */
#include "chip/chip.h"

#include "config/config.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Moves the reader to the next start element; false at the end of the
// document or at an error.
bool readToStartElement(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return true;
        }
    }
    return false;
}

}  // namespace

Chip::Chip() = default;

void Chip::clear()
{
    chipName.clear();
    inputMax = 0;
    ispMax = 0;
    pages.clear();
    version.clear();
}

void Chip::loadXml(QString fileName, bool isPreload)
{
    // A preload clears nothing: the four header fields are overwritten only when a Table root is
    // found, and the pages stay as they were.
    if (!isPreload) {
        clear();
    }

    // A file that cannot be opened is reported once; there is then no
    // document to read.
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Cannot open the chip file \"%s\": %s", qUtf8Printable(fileName),
                 fileName.isEmpty() ? "no file name" : qUtf8Printable(file.errorString()));
        emit valueChanged();
        return;
    }

    QXmlStreamReader reader(&file);
    // A file with any other root element leaves the fields cleared (on a preload, unchanged) and
    // still emits valueChanged.
    if (readToStartElement(reader) && reader.name() == QLatin1String("Table")) {
        const QXmlStreamAttributes attributes = reader.attributes();
        chipName = attributes.value("ChipName").toString();
        // A missing or non-numeric attribute reads as 0, and a missing text attribute reads as
        // empty.
        inputMax = attributes.value("InputMax").toInt();
        ispMax = attributes.value("IspMax").toInt();
        version = attributes.value("Version").toString();
        // Moving on to the next start element positions parseTable at the Table's first child; a
        // Table with no elements inside keeps the pages cleared.
        if (!isPreload && readToStartElement(reader)) {
            parseTable(reader);
        }
    }
    if (reader.hasError()) {
        qWarning("Chip file \"%s\", line %lld, column %lld: %s", qUtf8Printable(fileName),
                 reader.lineNumber(), reader.columnNumber(), qUtf8Printable(reader.errorString()));
    }

    file.close();
    emit valueChanged();
}

// Collects every Page start element from the current position to the end of the document, at any
// depth, starting with the current element itself, because the check comes before readNext.
void Chip::parseTable(QXmlStreamReader& reader)
{
    pages.clear();
    while (!reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("Page")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            Page page;
            page.level = attributes.value("Level").toInt();
            page.name = attributes.value("Name").toString();
            page.type = attributes.value("Type").toString();
            pages.append(page);
        }
        reader.readNext();
    }
}

Chips::Chips()
    : directory("chip")
{
    searchChips();
    // With a direct connection, chipChanged fires inside loadXml, so in chipSet the listeners run
    // before the new name is stored in config.
    connect(&chip, &Chip::valueChanged, this, &Chips::chipChanged, Qt::DirectConnection);
}

void Chips::searchChips()
{
    chips.clear();
    xmls = directory.entryList({"*.xml"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : qAsConst(xmls)) {
        const QString path = directory.path() + "/" + name;
        Chip header;
        // A file without a Table root gives an empty chip name, which is still entered as a key.
        header.loadXml(path, true);
        chips.insert(header.chipName, path);
    }
}

void Chips::chipSet(QString name)
{
    // An unknown name gives an empty path, which loadXml reports as "no file name" and which
    // leaves the chip cleared; the name is recorded all the same.
    chip.loadXml(chips.value(name), false);
    config.setting.chipName = name;
}

// Built after the settings object `config` (200), destroyed before it.
Chips chips __attribute__((init_priority(201)));
