#include "module/dewarp-library.h"

#include <clb/merrow-calls.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

namespace {

// The library once it is loaded; it stays loaded while the program runs.
struct Loaded {
    QString place;
    const clb::MerrowCalls* pCalls = nullptr;
};

Loaded& loaded()
{
    static Loaded library;
    return library;
}

// Loads the library from `place` into `library`; the reason when it cannot.
QString load(const QString& place, Loaded& library)
{
    QLibrary file(place);
    if (!file.load()) {
        // "Cannot load library <place>: (<the system's reason>)": the
        // system's reason names the file, or the library it needs, already.
        const QString error = file.errorString();
        const int open = error.indexOf(": (");
        return open >= 0 && error.endsWith(')') ? error.mid(open + 3).chopped(1) : error;
    }
    // The calls come from the library's one entry point with a C name,
    // typed by the library's header.
    using Entry = decltype(&clbMerrowCalls);
    const auto entry = reinterpret_cast<Entry>(file.resolve(clb::MerrowCalls::entryName));
    if (!entry) {
        return QString("%1 lacks %2").arg(place, clb::MerrowCalls::entryName);
    }
    const clb::MerrowCalls* pCalls = entry();
    if (!pCalls || !pCalls->dewarpCalibration || !pCalls->dewarpCalibrationFromYaml) {
        return QString("%1 lacks clb::Merrow::%2")
            .arg(place, pCalls && pCalls->dewarpCalibration ? "dewarpCalibrationFromYaml" : "dewarpCalibration");
    }
    library = {place, pCalls};
    return QString();
}

// The loaded library, loaded now if need be; `failed` begins the message
// when it cannot be.
const Loaded& library(const std::string& failed)
{
    const QStringList places = DewarpLibrary::places();
    Loaded& current = loaded();
    if (current.pCalls && places.contains(current.place)) {
        return current;
    }
    QStringList looked;
    for (const QString& place : places) {
        const bool isFile = place.contains('/');
        if (isFile && !QFileInfo::exists(place)) {
            looked << QFileInfo(place).absolutePath();
            continue;
        }
        Loaded candidate;
        const QString reason = load(place, candidate);
        if (reason.isEmpty()) {
            current = candidate;
            return current;
        }
        // A file name alone that the system's search does not find.
        if (!isFile && reason.contains(place + ": cannot open shared object file")) {
            looked << QStringLiteral("the system's library folders");
            continue;
        }
        // Found, but not loadable (a library it needs is missing, the file
        // is damaged or of another kind).
        throw std::runtime_error(failed + ": the calibration library cannot be loaded: " +
                                 reason.toUtf8().toStdString());
    }
    throw std::runtime_error(failed + ": the calibration library " + DewarpLibrary::fileName().toStdString() +
                             " was not found (looked in " + looked.join(", ").toUtf8().toStdString() + ")");
}

}  // namespace

QString DewarpLibrary::fileTried;

QString DewarpLibrary::fileName()
{
    return QStringLiteral(MERROW_FILE_NAME);
}

QStringList DewarpLibrary::places()
{
    if (!fileTried.isEmpty()) {
        return {fileTried};
    }
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(programFolder.filePath("../lib/" + fileName())), programFolder.filePath(fileName()),
            fileName()};
}

DewarpLibrary::Calibration DewarpLibrary::fCalibration = [](clb::Merrow::DewarpParameters parameters,
                                                             clb::Merrow::DewarpResult& result) {
    return library("Dewarp calibration failed").pCalls->dewarpCalibration(std::move(parameters), result);
};

DewarpLibrary::CalibrationFromYaml DewarpLibrary::fCalibrationFromYaml = [](std::string fileName,
                                                                            clb::Merrow::DewarpResult& result) {
    library("Reading the dewarp calibration failed").pCalls->dewarpCalibrationFromYaml(std::move(fileName), result);
};
