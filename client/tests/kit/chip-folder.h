#pragma once

#include <QString>
#include <QVector>

#include <utility>

namespace lumidesk::test {

// One "Page" element of a chip file.
struct ChipPage {
    ChipPage(QString name, QString type = QString(), int level = 0)
        : name(std::move(name)), type(std::move(type)), level(level)
    {
    }

    QString name;
    QString type;
    int level;
};

// Writes chip description files into the folder "chip" of the working
// directory (the test's own folder), where the chip catalogue looks for them.
//
//     ChipFolder chips;
//     chips.write("a.xml", "Alpha", 2, 1, {{"Auto Exposure", "AE", 1}});
//     chips.writeText("broken.xml", "<Table ChipName=\"X\"><Page");
class ChipFolder {
public:
    // Creates the folder when it does not exist.
    explicit ChipFolder(const QString& folder = "chip");

    // A well-formed chip file: a "Table" element with the header attributes
    // and one "Page" element per page, in order. Returns the file's path.
    QString write(const QString& fileName, const QString& chipName, int inputMax, int ispMax,
                  const QVector<ChipPage>& pages, const QString& version = "1.0") const;

    // A file with exactly `text` (malformed files, other layouts).
    QString writeText(const QString& fileName, const QString& text) const;

    // The path of a file in the folder, as the catalogue names it.
    QString path(const QString& fileName) const;

private:
    QString folder;
};

}  // namespace lumidesk::test
