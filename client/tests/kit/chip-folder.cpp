/*
 * Writes chip description XML files into a folder that the constructor makes. write() builds a
 * "Table" element with the header attributes and one empty "Page" element per page, in order, then
 * passes the text to writeText(). writeText() writes every file and throws when the file cannot be
 * opened or written.
 */
#include "chip-folder.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace lumidesk::test {

ChipFolder::ChipFolder(const QString& folder)
    : folder(folder)
{
    // mkpath also succeeds when the folder already exists, so several ChipFolders can share one
    // folder.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the chip folder " + folder.toStdString());
    }
}

QString ChipFolder::path(const QString& fileName) const
{
    // Plain concatenation: a folder "chip" and "a.xml" give "chip/a.xml".
    return folder + "/" + fileName;
}

QString ChipFolder::write(const QString& fileName, const QString& chipName, int inputMax, int ispMax,
                          const QVector<ChipPage>& pages, const QString& version) const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement("Table");
    writer.writeAttribute("ChipName", chipName);
    writer.writeAttribute("InputMax", QString::number(inputMax));
    writer.writeAttribute("IspMax", QString::number(ispMax));
    writer.writeAttribute("Version", version);
    for (const ChipPage& page : pages) {
        writer.writeEmptyElement("Page");
        writer.writeAttribute("Name", page.name);
        writer.writeAttribute("Type", page.type);
        writer.writeAttribute("Level", QString::number(page.level));
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return writeText(fileName, text);
}

QString ChipFolder::writeText(const QString& fileName, const QString& text) const
{
    QFile file(path(fileName));
    // Truncate makes a rewrite of a name replace all of its old content; write() returns -1 on
    // failure, which the < 0 test catches.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        throw std::runtime_error("cannot write the chip file " + file.fileName().toStdString());
    }
    return file.fileName();
}

}  // namespace lumidesk::test
